// Arbitrary bytes through every reader of service answers: the parse, the list readers, the user
// record and the token expiry. Each must give records or a FormatException, never a crash, a
// sanitizer report or another exception. The list readers go over the bytes unparsed as well, as they
// do with the service's lists: that pass must refuse exactly what the parse refuses, with its message,
// and read the rest as the parsed text reads.
#include "every_list.h"
#include "records/app_user.h"
#include "services/app_session_test_access.h"

#include "json/format_exception.h"
#include "json/json_document.h"
#include "json/json_value.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace lumora;

namespace {

template <typename Read> void tolerateFormatFailure(Read read) {
    try {
        read();
    } catch (const FormatException&) {
    }
}

// A user read from any object must survive being stored and read back.
void readUser(simdjson::dom::object object) {
    AppUser user;
    try {
        user = AppUser::fromJson(object);
    } catch (const FormatException&) {
        return;
    }
    const std::string stored = user.toJson().dump();
    const JsonDocument reread = JsonDocument::parse(stored);
    if (!(AppUser::fromJson(*reread.object()) == user))
        std::abort();
}

void readValues(simdjson::dom::element root) {
    (void)textForm(root);
    (void)nullableText(root);
    (void)minutesFromClock(root);
    tolerateFormatFailure([&] { (void)readInt(root); });
    simdjson::dom::array entries;
    if (root.get_array().get(entries) != simdjson::SUCCESS)
        return;
    for (simdjson::dom::element entry : entries) {
        simdjson::dom::object object;
        if (entry.get_object().get(object) != simdjson::SUCCESS)
            continue;
        (void)WindowsParticipant::fromJson(object);
        (void)InternshipMentor::fromJson(object);
        tolerateFormatFailure([&] { (void)WindowsLogbook::fromJson(object); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    EveryList parsed;
    try {
        const JsonDocument document = JsonDocument::parse(bytes);
        parsed = readEveryList(document);
        readValues(document.root());
        if (const auto object = document.object())
            readUser(*object);
    } catch (const FormatException& error) {
        parsed.failure = error.toString();
        readEveryList(std::nullopt);
    }
    const EveryList unchecked = readEveryList(
        JsonDocument::unchecked(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    if (!(unchecked == parsed))
        std::abort();

    // The bytes as a token, and as the payload of one so the claim reading is reached as well.
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    (void)AppSessionTestAccess::jwtExpiry(text);
    const QByteArray payload = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    (void)AppSessionTestAccess::jwtExpiry(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
                                          QString::fromLatin1(payload) + QStringLiteral(".c2ln"));
    (void)AppSession(AppUser(), text, std::nullopt, std::nullopt).hasFreshAccessToken();

    (void)readableStatus(text);
    (void)initialsFor(text);
    return 0;
}
