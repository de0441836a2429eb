/*
 * Checks how JSON from the service becomes texts and integers. Most tests place one value in a
 * small document, read it back through the helpers and compare it with the text rule, the nullable
 * text rule or the integer rule. Others feed malformed or oversized input to the parser, which
 * must either throw a FormatException or keep the remaining values readable. The last test checks
 * that a document holds its own parse and does not depend on the caller's bytes. Values are read
 * while their document is still alive, an order to keep in new tests.
 */
#include "test_json.h"

#include "json/format_exception.h"
#include "json/packed_texts.h"
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace lumora;
using namespace Qt::StringLiterals;
using lumora::test::absentValue;
using lumora::test::objectOf;
using lumora::test::rawValue;
using lumora::test::wrapValue;

// Tests with a _data partner run once per table row. The others build their input in the body,
// because they check several calls on one document or a single boundary.
class TestJsonValue : public QObject {
    Q_OBJECT
private slots:
    void textForm_data();
    void textForm();
    void readInt_data();
    void readInt();
    void readIntRefusesNonFiniteReals();
    void packedTextsRefusePositionsPast32Bits();
    void invalidUtf8IsReadAsReplacement_data();
    void invalidUtf8IsReadAsReplacement();
    void wideNumbersFailOnlyTheirReader_data();
    void wideNumbersFailOnlyTheirReader();
    void nullableText_data();
    void nullableText();
    void fallBackStopsAtFirstNonNullKey();
    void parseRejectsWhatIsNotOneJsonValue_data();
    void parseRejectsWhatIsNotOneJsonValue();
    void documentCopiesKeepTheParse();
};

// Reals are written with the fewest digits that read back as the same number, and with a point or
// an exponent so that they stay distinct from integers. Fixed notation holds from 1e-6 up to just
// below 1e21; outside that range the exponent form is used.
void TestJsonValue::textForm_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string unchanged") << QByteArray(R"("  Budi \u00e9 ")") << u"  Budi é "_s;
    QTest::newRow("empty string") << QByteArray(R"("")") << QString();
    QTest::newRow("integer") << QByteArray("3") << u"3"_s;
    QTest::newRow("negative integer") << QByteArray("-42") << u"-42"_s;
    // The largest unsigned 64-bit value. Passed through a signed integer it would come out as -1.
    QTest::newRow("above int64") << QByteArray("18446744073709551615") << u"18446744073709551615"_s;
    QTest::newRow("whole real") << QByteArray("1500.0") << u"1500.0"_s;
    // The text comes from the parsed number and not from its spelling, so 1.5e3 and 1500.0 give
    // the same result.
    QTest::newRow("real in exponent notation") << QByteArray("1.5e3") << u"1500.0"_s;
    QTest::newRow("3.0 keeps its point") << QByteArray("3.0") << u"3.0"_s;
    QTest::newRow("shortest round trip") << QByteArray("0.30000000000000004") << u"0.30000000000000004"_s;
    QTest::newRow("fraction") << QByteArray("87.5") << u"87.5"_s;
    QTest::newRow("negative zero") << QByteArray("-0.0") << u"-0.0"_s;
    // The last power of ten in fixed notation: 21 digits, then the ".0" that marks a real.
    QTest::newRow("just below 1e21") << QByteArray("1e20") << u"100000000000000000000.0"_s;
    QTest::newRow("digits below 1e21") << QByteArray("1.2345678901234568e20") << u"123456789012345680000.0"_s;
    // The exponent form carries an explicit plus sign and, with a single digit, no ".0".
    QTest::newRow("1e21") << QByteArray("1e21") << u"1e+21"_s;
    QTest::newRow("-1.5e21") << QByteArray("-1.5e21") << u"-1.5e+21"_s;
    QTest::newRow("1e-6 stays fixed") << QByteArray("0.000001") << u"0.000001"_s;
    QTest::newRow("2.5e-5") << QByteArray("2.5e-5") << u"0.000025"_s;
    // Just below the lower bound: 0.000001 above stays fixed, while a tenth of it changes to the
    // exponent form.
    QTest::newRow("1e-7") << QByteArray("1e-7") << u"1e-7"_s;
    QTest::newRow("1.5e-7") << QByteArray("1.5e-7") << u"1.5e-7"_s;
    QTest::newRow("largest real") << QByteArray("1.7976931348623157e308") << u"1.7976931348623157e+308"_s;
    QTest::newRow("smallest subnormal") << QByteArray("5e-324") << u"5e-324"_s;
    QTest::newRow("true") << QByteArray("true") << u"true"_s;
    QTest::newRow("false") << QByteArray("false") << u"false"_s;
    QTest::newRow("null") << QByteArray("null") << u"null"_s;
    // Containers are written as JSON without the blanks of the input, and the strings inside keep
    // their quotes, unlike a string on its own.
    QTest::newRow("array as compact JSON") << QByteArray("[1, \"a\" ]") << u"[1,\"a\"]"_s;
    QTest::newRow("object as compact JSON") << QByteArray("{ \"a\" : true }") << u"{\"a\":true}"_s;
}

void TestJsonValue::textForm() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // Kept in a local variable because the value read from it belongs to this parse.
    const JsonDocument document = wrapValue(json);
    QCOMPARE(lumora::textForm(*rawValue(document)), expected);
}

// Numbers and texts differ at the limits: a number out of range is clamped to the nearest 64-bit
// value, while a text out of range gives 0, like any text that is not an integer. Absent values,
// null, booleans and containers give 0 as well.
void TestJsonValue::readInt_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("expected");
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("absent") << QByteArray(absentValue) << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("integer") << QByteArray("-17") << qint64(-17);
    QTest::newRow("real truncated") << QByteArray("87.5") << qint64(87);
    // The fraction is dropped, not rounded down: -87.9 gives -87, where rounding down would give
    // -88.
    QTest::newRow("negative real toward zero") << QByteArray("-87.9") << qint64(-87);
    QTest::newRow("huge real saturates") << QByteArray("1e300") << max;
    QTest::newRow("huge negative real saturates") << QByteArray("-1e300") << min;
    QTest::newRow("unsigned above int64 saturates") << QByteArray("18446744073709551615") << max;
    // As a bare number 87.5 gives 87, but as a text it is not an integer and gives 0.
    QTest::newRow("text with a fraction") << QByteArray(R"("87.5")") << qint64(0);
    QTest::newRow("text with white space") << QByteArray(R"(" 90 ")") << qint64(90);
    // In a raw literal \t and \n reach the parser as JSON escapes, so the text really holds a tab
    // and a line feed, which are trimmed.
    QTest::newRow("text with tab and newline") << QByteArray(R"("\t42\n")") << qint64(42);
    QTest::newRow("plus sign") << QByteArray(R"("+5")") << qint64(5);
    // The prefix 0x switches to base 16: 1 × 16 + 15 = 31. A sign may stand before the prefix, as
    // in the next row.
    QTest::newRow("hexadecimal") << QByteArray(R"("0x1F")") << qint64(31);
    QTest::newRow("negative hexadecimal") << QByteArray(R"("-0xff")") << qint64(-255);
    QTest::newRow("0x without digits") << QByteArray(R"("0x")") << qint64(0);
    QTest::newRow("sign without digits") << QByteArray(R"("-")") << qint64(0);
    QTest::newRow("two signs") << QByteArray(R"("+-5")") << qint64(0);
    QTest::newRow("inner space") << QByteArray(R"("1 2")") << qint64(0);
    QTest::newRow("letters") << QByteArray(R"("abc")") << qint64(0);
    QTest::newRow("empty text") << QByteArray(R"("")") << qint64(0);
    QTest::newRow("int64 max text") << QByteArray(R"("9223372036854775807")") << max;
    QTest::newRow("int64 max + 1 text") << QByteArray(R"("9223372036854775808")") << qint64(0);
    // The smallest value has a magnitude one greater than the largest positive one, so reading the
    // digits as a positive number and negating it afterwards would refuse it.
    QTest::newRow("int64 min text") << QByteArray(R"("-9223372036854775808")") << min;
    QTest::newRow("int64 min - 1 text") << QByteArray(R"("-9223372036854775809")") << qint64(0);
    QTest::newRow("hex max") << QByteArray(R"("0x7fffffffffffffff")") << max;
    QTest::newRow("hex beyond max") << QByteArray(R"("0x8000000000000000")") << qint64(0);
    // The same bound in base 16: 0x8000000000000000 is refused without the sign and accepted with
    // it.
    QTest::newRow("negative hex min") << QByteArray(R"("-0x8000000000000000")") << min;
    // Arabic-Indic digits count as digits in Unicode, but the rule accepts ASCII digits and
    // nothing else.
    QTest::newRow("non-ASCII digits") << QByteArray(R"("\u0661\u0662")") << qint64(0);
    QTest::newRow("boolean") << QByteArray("true") << qint64(0);
    QTest::newRow("array") << QByteArray("[1]") << qint64(0);
    QTest::newRow("object") << QByteArray(R"({"a":1})") << qint64(0);
}

void TestJsonValue::readInt() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, expected);
    const JsonDocument document = wrapValue(json);
    QCOMPARE(lumora::readInt(rawValue(document)), expected);
}

void TestJsonValue::readIntRefusesNonFiniteReals() {
    // A real beyond the range has no integer value; the rule must not invent one.
    QVERIFY_THROWS_EXCEPTION(FormatException, truncateReal(std::numeric_limits<double>::infinity()));
    // Infinities and NaN throw, in contrast to a finite real such as 1e300, which is clamped to
    // the largest integer.
    QVERIFY_THROWS_EXCEPTION(FormatException, truncateReal(-std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(FormatException, truncateReal(std::nan("")));
    // This is -2^63, which a double holds exactly. The lower bound itself belongs to the range and
    // must not be treated as beyond it.
    QCOMPARE(truncateReal(-9223372036854775808.0), std::numeric_limits<qint64>::min());
}

// Numbers too wide for 64 bits or for a double. Each row gives the text to show and either the
// integer or its refusal; the integer column is ignored when refused is true.
void TestJsonValue::wideNumbersFailOnlyTheirReader_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer"); // the integer rule's value
    QTest::addColumn<bool>("refused");   // or the integer rule refuses it
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("integer beyond 64 bits") << QByteArray("123456789012345678901234567890")
                                            << u"123456789012345678901234567890"_s << max << false;
    QTest::newRow("negative integer beyond 64 bits") << QByteArray("-123456789012345678901234567890")
                                                     << u"-123456789012345678901234567890"_s << min << false;
    // This is 2^64, one more than the largest unsigned 64-bit integer, so it is the smallest
    // positive integer that needs the special treatment.
    QTest::newRow("just beyond unsigned 64 bits")
        << QByteArray("18446744073709551616") << u"18446744073709551616"_s << max << false;
    QTest::newRow("real beyond the range") << QByteArray("1e400") << u"1e400"_s << qint64(0) << true;
    // The capital E and the plus sign survive, so the text is the spelling that was sent and not a
    // number written out again.
    QTest::newRow("negative real beyond the range")
        << QByteArray("-1.5E+400") << u"-1.5E+400"_s << qint64(0) << true;
    // Too small for a double, the value rounds to zero and is then an ordinary real: it shows as
    // 0.0 instead of its spelling, and the integer rule accepts it.
    QTest::newRow("real below the range reads as zero")
        << QByteArray("1e-400") << u"0.0"_s << qint64(0) << false;
}

// Such a number in a member fails neither the parse nor its neighbours; it shows as sent, and only
// reading it as an integer may fail, with the rule's own message.
void TestJsonValue::wideNumbersFailOnlyTheirReader() {
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(bool, refused);
    // The member before the number holds an escaped quote, the characters 1e400 and a bracket
    // inside a string. Whatever looks for wide numbers must see that these are text and leave them
    // alone.
    const JsonDocument document = JsonDocument::parse(
        (R"({"before": "a\" 1e400 [", "v": )" + json + R"(, "after": [12, 12.0, "x"]})").toStdString());
    const auto object = objectOf(document);
    QCOMPARE(lumora::textForm(*rawValue(document)), text);
    QCOMPARE(lumora::nullableText(rawValue(document)), std::optional<QString>(text));
    QCOMPARE(textOf(object, {"before"}), std::optional<QString>(uR"(a" 1e400 [)"_s));
    // The neighbour keeps 12 and 12.0 apart, so handling the wide number has not rewritten the
    // ordinary ones.
    QCOMPARE(textOf(object, {"after"}), std::optional<QString>(uR"([12,12.0,"x"])"_s));
    // The two text reads above succeeded for these rows as well; a refusal belongs to the integer
    // rule alone.
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(FormatException, lumora::readInt(rawValue(document)));
    } else {
        QCOMPARE(lumora::readInt(rawValue(document)), integer);
    }
}

// Null, a missing member and a text that is empty or blank count as no text. Anything else gives
// its text form, trimmed.
void TestJsonValue::nullableText_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("absent") << QByteArray(absentValue) << std::optional<QString>();
    QTest::newRow("null") << QByteArray("null") << std::optional<QString>();
    QTest::newRow("empty") << QByteArray(R"("")") << std::optional<QString>();
    QTest::newRow("blank") << QByteArray(R"(" \t ")") << std::optional<QString>();
    QTest::newRow("trimmed") << QByteArray(R"("  07:45  ")") << std::optional<QString>(u"07:45"_s);
    QTest::newRow("number") << QByteArray("12.0") << std::optional<QString>(u"12.0"_s);
    // The value false is still a value and must not be mistaken for a missing one.
    QTest::newRow("false") << QByteArray("false") << std::optional<QString>(u"false"_s);
}

void TestJsonValue::nullableText() {
    QFETCH(QByteArray, json);
    QFETCH(std::optional<QString>, expected);
    const JsonDocument document = wrapValue(json);
    QCOMPARE(lumora::nullableText(rawValue(document)), expected);
}

void TestJsonValue::fallBackStopsAtFirstNonNullKey() {
    const JsonDocument document = JsonDocument::parse(R"({"a": null, "b": "", "c": "x", "d": 5})");
    const auto object = objectOf(document);
    // The null under "a" is passed over and the search ends at "b". "c" is not reached, although
    // it has a visible text.
    QCOMPARE(textOr(object, {"a", "b", "c"}, u"-"_s), QString()); // a present empty string wins
    QCOMPARE(textOr(object, {"a", "c"}, u"-"_s), u"x"_s);
    // A missing key and a null are treated alike, so the fallback is used.
    QCOMPARE(textOr(object, {"missing", "a"}, u"-"_s), u"-"_s);
    // textOf searches in the same way but takes no fallback and returns an empty optional when
    // nothing is found. The number 5 comes back as text.
    QCOMPARE(textOf(object, {"missing", "d"}), std::optional<QString>(u"5"_s));
    QCOMPARE(textOf(object, {"a"}), std::optional<QString>());
}

void TestJsonValue::parseRejectsWhatIsNotOneJsonValue_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray("  \n");
    QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)");
    QTest::newRow("two values") << QByteArray("{} {}");
    QTest::newRow("unterminated") << QByteArray(R"({"a": [1, 2)");
    QTest::newRow("single quotes") << QByteArray("{'a': 1}");
    // Invalid UTF-8 alone is replaced and accepted, as another test shows. Here the replacement
    // must not hide the trailing comma.
    QTest::newRow("invalid UTF-8 beside a syntax error") << QByteArray("[\"\xC0\xAF\",]");
    // The same number is accepted as a member of an object. Standing alone as the whole document
    // it is refused.
    QTest::newRow("number beyond the real range") << QByteArray("1e400");
    QTest::newRow("integer beyond 64 bits") << QByteArray("18446744073709551616");
    QTest::newRow("nesting too deep") << QByteArray(5000, '[');
    // The length is given because the constructor would otherwise stop at the NUL and drop the
    // last two bytes. The text would still be malformed, but for another reason.
    QTest::newRow("NUL byte") << QByteArray("{\"a\":\0}", 7);
    // Numbers beyond the range are kept only inside a document that is valid otherwise.
    QTest::newRow("leading zero beside a wide number") << QByteArray(R"({"a": 1e400, "b": 01})");
    QTest::newRow("trailing comma beside a wide number") << QByteArray(R"({"a": [1e400,]})");
    // The wide number is kept aside in a document that is otherwise valid, and the rest must still
    // meet the full grammar: 1. needs a digit after the point.
    QTest::newRow("fraction without digits beside a wide number") << QByteArray(R"([1e400, 1.])");
}

// Slot positions are 32-bit: a list whose texts would pass 2 GiB is refused before anything is
// copied, instead of wrapping to a position outside the buffer. (The text is never read: the refusal
// comes first.)
void TestJsonValue::packedTextsRefusePositionsPast32Bits() {
    // Four bytes are in the buffer before the oversized text arrives, so it is the sum that passes
    // the limit and not the length alone.
    TextPacker packer;
    const TextSlot first = packer.add(std::string_view("Sari"));
    QCOMPARE(first.length, 4);
    static const char byte = 'x';
    // The length is 2147483645, which fits in 32 bits by itself. Added to the 4 bytes already
    // packed it makes 2147483649, two more than the largest position.
    const std::string_view huge(&byte, std::size_t(std::numeric_limits<qint32>::max()) - 2);
    QVERIFY_THROWS_EXCEPTION(FormatException, packer.add(huge));
    // The refused text must leave no trace: the next one starts at 4, directly after "Sari", and
    // the packer stays usable.
    const TextSlot next = packer.add(std::string_view("Budi"));
    QCOMPARE(next.start, 4);
}

void TestJsonValue::invalidUtf8IsReadAsReplacement_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("read");
    // Each byte that fits no valid sequence gives one replacement character: two for C0 AF, and
    // three for ED A0 80 in the next row.
    QTest::newRow("overlong slash") << QByteArray("Sa\xC0\xAFri") << QStringLiteral("Sa\uFFFD\uFFFDri");
    QTest::newRow("lone surrogate") << QByteArray("Sa\xED\xA0\x80ri")
                                    << QStringLiteral("Sa\uFFFD\uFFFD\uFFFDri");
    QTest::newRow("stray byte") << QByteArray("Sari\xFF") << QStringLiteral("Sari\uFFFD");
}

// One bad byte in one name must not cost the whole list: the other records read as sent.
void TestJsonValue::invalidUtf8IsReadAsReplacement() {
    QFETCH(QByteArray, name);
    QFETCH(QString, read);
    // The name goes in as raw bytes, while the second record spells its é as a JSON escape. Both
    // records must be readable from the same parse.
    const QByteArray bytes = R"([{"name":")" + name + R"("},{"name":"Budi \u00e9"}])";
    // Runs the same checks on both ways in, the copied text and the byte array. The two documents
    // live until the loop ends, which the simdjson values read from them require.
    for (const JsonDocument& document :
         {JsonDocument::parse(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
          JsonDocument::parseBytes(bytes)}) {
        const simdjson::dom::array list = document.root().get_array().value();
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(lumora::textForm(list.at(0)["name"].value()), read);
        QCOMPARE(lumora::textForm(list.at(1)["name"].value()), QStringLiteral("Budi \u00e9"));
    }
}

void TestJsonValue::parseRejectsWhatIsNotOneJsonValue() {
    QFETCH(QByteArray, bytes);
    // Both ways in: a text the parser copies, and bytes it takes over with blanks added as padding.
    const std::function<void()> parses[] = {
        [&] {
            // The length is passed explicitly so that the row with a NUL byte reaches the parser
            // whole.
            JsonDocument::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        },
        [&] { JsonDocument::parseBytes(bytes); }};
    for (const auto& parse : parses) {
        try {
            parse();
            // Reached when nothing was thrown. QFAIL returns from the test, so the second way in
            // is not tried after the first has failed.
            QFAIL("the parse accepted malformed bytes");
        } catch (const FormatException& error) {
            // Compares the beginning alone, because the rest of the message may differ with the
            // kind of error. An exception of another type is not caught here and fails the test
            // too.
            QVERIFY2(error.toString().startsWith(u"FormatException: JSON tidak valid"),
                     qPrintable(error.toString()));
        }
    }
}

void TestJsonValue::documentCopiesKeepTheParse() {
    // Declared outside the block so that the copy outlives both the original document and the text
    // it was parsed from.
    std::optional<JsonDocument> kept;
    {
        std::string bytes = R"({"name": "Sari", "list": [1, 2, 3]})";
        const JsonDocument original = JsonDocument::parse(bytes);
        // The copy must keep the parse alive on its own, since the original is destroyed at the
        // end of the block.
        kept = original;
        bytes.assign(bytes.size(), 'x'); // the document must not point into the caller's bytes
    }
    QVERIFY(kept->isObject());
    QCOMPARE(textOr(*kept->object(), {"name"}, u"-"_s), u"Sari"_s);
    // A valid document whose root is an array has no object to offer, and that is an empty
    // optional rather than an exception.
    QVERIFY(!JsonDocument::parse("[1]").object());

    // Bytes handed over while the caller still shares them: the caller's array stays as it was.
    const QByteArray shared = R"({"name": "Sari", "wide": 1e400})";
    const QByteArray before = shared;
    const JsonDocument taken = JsonDocument::parseBytes(shared);
    QCOMPARE(shared, before);
    QCOMPARE(shared.size(), before.size());
    QCOMPARE(textOr(*taken.object(), {"name"}, u"-"_s), u"Sari"_s);
    // The wide number is kept as sent on this way in as well, beside the ordinary name.
    QCOMPARE(textOr(*taken.object(), {"wide"}, u"-"_s), u"1e400"_s);
}

// Runs without an application object, which neither the parser nor the text and integer rules
// need.
QTEST_APPLESS_MAIN(TestJsonValue)
#include "tst_json_value.moc"
