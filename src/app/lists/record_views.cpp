/*
 * Turns a record's optional members into QVariants and its nested records into lists of views that
 * QML can read, and builds the logbook byline.
 */
#include "lists/record_views.h"

namespace lumora {

QVariant optionalText(const std::optional<QString>& text, qsizetype limit) {
    if (!text)
        return QVariant();
    // A negative limit passes the text on whole; zero already counts as a limit and goes to
    // shownText.
    return limit < 0 ? QVariant(*text) : QVariant(shownText(*text, limit));
}

QVariant optionalNumber(const std::optional<std::int64_t>& value) {
    return value ? QVariant(qint64(*value)) : QVariant();
}

QString logbookByline(const WindowsLogbook& logbook) {
    return shownText(logbook.participant()) + QStringLiteral(" \u2022 ") + shownText(logbook.date());
}

QVariantList LogbookView::evidenceFiles() const {
    QVariantList files;
    files.reserve(record_.evidenceFiles().size());
    // Each file is copied into a view, because QML reads a gadget's properties and not the plain
    // record's.
    for (const WindowsEvidenceFile& file : record_.evidenceFiles())
        files.append(QVariant::fromValue(EvidenceFileView(file)));
    return files;
}

QVariantList MentorView::certifications() const {
    QVariantList list;
    list.reserve(record_.certifications().size());
    for (const MentorCertification& certification : record_.certifications())
        list.append(QVariant::fromValue(CertificationView(certification)));
    return list;
}

} // namespace lumora
