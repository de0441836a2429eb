#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace lumora::devserver::demo {

// The texts the demo data is made of: Indonesian names, schools, tasks and feedback.

struct Account {
    const char* email;
    const char* name;
    const char* role;
    const char* phone;
    const char* nip;
    const char* bidang;
    const char* posisiJabatan;
    const char* schoolOrigin;
    const char* major;
    bool hasPhoto;
    bool mayLogIn;
    bool active;
};

struct Certification {
    const char* mentorEmail;
    const char* name;
    const char* issuer; // may be null
};

struct School {
    const char* name;
    bool university;
};

struct Task {
    const char* title;
    const char* summary;
};

struct Release {
    const char* version;
    int build;
    int daysAgo;
    const char* notes;
    bool published;
};

std::span<const Account> accounts();
std::span<const Certification> certifications();
std::span<const School> schools();
std::span<const char* const> firstNames();
std::span<const char* const> familyNames();
std::span<const char* const> vocationalMajors();
std::span<const char* const> universityMajors();
std::span<const Task> tasks();
std::span<const char* const> mentorNotes();
std::span<const char* const> participantComments();
std::span<const char* const> evidenceCaptions();
std::span<const Release> releases();

} // namespace lumora::devserver::demo
