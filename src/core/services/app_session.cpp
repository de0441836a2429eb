/*
 * Decides whether a session's access token can still be used, going by the stored expiry or, when
 * none was stored, by the token itself. In the second case the middle of the token's three parts
 * is decoded from base64 to bytes, and the "exp" claim is read from the JSON they hold. A step
 * that fails yields no expiry, and no expiry counts as not fresh, so a malformed token reads as
 * stale instead of raising an error.
 */
#include "services/session_service.h"

#include <cmath>
#include <simdjson.h>
#include <string>

namespace lumora {

namespace {

// Seconds either side of 1970-01-01 that an instant may lie.
constexpr double maxInstantSeconds = 8'640'000'000'000.0;

// Takes "+" and "/" of standard base64 as well as "-" and "_" of the URL form; -1 marks anything
// else, "=" included, which the caller has to handle first.
int base64Digit(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+' || c == u'-')
        return 62;
    if (c == u'/' || c == u'_')
        return 63;
    return -1;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes base64 in either alphabet, with or without its "=" padding, after resolving percent-escapes
// of alphabet characters (a token copied out of a URL may carry "%3D" for "="). None when the text is
// not base64.
std::optional<std::string> decodeBase64(QStringView text) {
    std::string sextets;
    sextets.reserve(static_cast<std::size_t>(text.size()));
    qsizetype padding = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c == u'%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigit(text[i + 1].unicode());
            const int low = hexDigit(text[i + 2].unicode());
            if (high < 0 || low < 0)
                return std::nullopt;
            c = static_cast<char16_t>(high * 16 + low);
            // An escape may stand only for "=" or an alphabet character: "%2B" becomes "+", while
            // "%20" and "%25" are refused.
            if (c != u'=' && base64Digit(c) < 0)
                return std::nullopt;
            i += 2;
        }
        if (c == u'=') {
            ++padding;
            continue;
        }
        const int digit = base64Digit(c);
        if (digit < 0 || padding > 0) // padding only at the end
            return std::nullopt;
        sextets.push_back(static_cast<char>(digit));
    }
    // Four digits make three bytes; a remainder of 2 adds one byte and 3 adds two. One digit left
    // over has 6 bits, too few for a byte.
    const std::size_t rest = sextets.size() % 4;
    if (rest == 1)
        return std::nullopt;
    // Missing "=" are made up for; surplus ones are not.
    if (padding > 0 && (rest == 0 || static_cast<std::size_t>(padding) > 4 - rest))
        return std::nullopt;

    std::string bytes;
    bytes.reserve(sextets.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    // Each digit adds 6 bits, and a byte is taken off the top as soon as 8 are waiting. "TWE="
    // gives 19, 22, 4: after 22 there are 12 bits, 1238 >> 4 = 77 ("M"), 4 stay; after 4 there are
    // 10, giving 97 ("a"). The last 2 bits are dropped.
    for (char sextet : sextets) {
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

} // namespace

AppSession::AppSession(AppUser user, std::optional<QString> accessToken, std::optional<QString> refreshToken,
                       std::optional<QDateTime> expiresAt)
    : user_(std::move(user)), accessToken_(std::move(accessToken)), refreshToken_(std::move(refreshToken)),
      expiresAt_(std::move(expiresAt)) {}

bool AppSession::hasFreshAccessToken(const QDateTime& now) const {
    if (!accessToken_ || accessToken_->isEmpty())
        return false;
    // A stored expiry wins; the token's own claim is only a stand-in when none was recorded.
    const std::optional<QDateTime> expiry = expiresAt_ ? expiresAt_ : jwtExpiry(accessToken_);
    // An expiry that was stored but is invalid ends here too; the token's claim is not tried in
    // its place.
    if (!expiry || !expiry->isValid())
        return false;
    // Keeps a minute in hand so the token does not run out on its way to the service. At 12:00:00
    // an expiry of 12:01:00 is already stale, 12:01:01 still fresh.
    return *expiry > now.addSecs(60);
}

std::optional<QDateTime> AppSession::jwtExpiry(const std::optional<QString>& token) {
    try {
        if (!token || token->isEmpty())
            return std::nullopt;
        const QStringView text(*token);
        const qsizetype first = text.indexOf(u'.');
        if (first < 0)
            return std::nullopt;
        const qsizetype second = text.indexOf(u'.', first + 1);
        // Exactly two dots are required: one too few or one too many is not a three-part token.
        if (second < 0 || text.indexOf(u'.', second + 1) >= 0)
            return std::nullopt;

        const std::optional<std::string> payload = decodeBase64(text.sliced(first + 1, second - first - 1));
        if (!payload || payload->empty())
            return std::nullopt;

        // simdjson rejects malformed UTF-8 (overlong forms, surrogates) along with malformed JSON.
        simdjson::dom::parser parser;
        simdjson::dom::object claims;
        // A parse error is carried through get_object, so this one check covers both malformed
        // JSON and JSON that is not an object.
        if (parser.parse(payload->data(), payload->size()).get_object().get(claims) != simdjson::SUCCESS)
            return std::nullopt;
        simdjson::dom::element exp;
        if (claims.at_key("exp").get(exp) != simdjson::SUCCESS)
            return std::nullopt;

        double seconds = 0;
        switch (exp.type()) {
        case simdjson::dom::element_type::INT64:
            seconds = static_cast<double>(exp.get_int64().value_unsafe());
            break;
        case simdjson::dom::element_type::UINT64:
            return std::nullopt; // beyond 2^63 seconds: far outside the representable instants
        case simdjson::dom::element_type::DOUBLE:
            seconds = std::trunc(exp.get_double().value_unsafe());
            break;
        default:
            return std::nullopt;
        }
        // Must come before the cast below, which is undefined for a double outside the integer's
        // range. The limit also keeps the product in milliseconds, at most 8.64e15, well inside
        // qint64.
        if (!std::isfinite(seconds) || std::fabs(seconds) > maxInstantSeconds)
            return std::nullopt;
        const QDateTime instant = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(seconds) * 1000);
        if (!instant.isValid())
            return std::nullopt;
        return instant;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace lumora
