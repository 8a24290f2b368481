// The remote-call framework's stand-in: JSON writing, wire tables, the data set and its source.
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/jsonreader.h"
#include "platform/datasnap/jsonwriter.h"
#include "platform/datasnap/numberformat.h"
#include "platform/datasnap/tablecodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string_view>

using namespace datasnap;

namespace {

// Builds one column of each field kind, with the text column sized 100. Row 0 holds a value for
// each column; row 1 is all NULLs.
TDSTable AllTypesTable() {
    TDSTable t;
    t.columns = {{QStringLiteral("I32"), TFieldType::Int32},    {QStringLiteral("I64"), TFieldType::Int64},
                 {QStringLiteral("D"), TFieldType::Double},     {QStringLiteral("C"), TFieldType::Currency},
                 {QStringLiteral("B"), TFieldType::BCD},        {QStringLiteral("S"), TFieldType::WideString, 100},
                 {QStringLiteral("BOOL"), TFieldType::Boolean}, {QStringLiteral("DT"), TFieldType::Date},
                 {QStringLiteral("DTT"), TFieldType::DateTime}, {QStringLiteral("BL"), TFieldType::Blob}};
    // 9007199254740000 lies just below 2^53, so it still converts exactly to a double. The text
    // carries a quote, a newline and non-ASCII letters for escaping. The blob literal starts with
    // a NUL, so its length of 3 is given explicitly.
    t.rows.push_back({-7, qint64(9007199254740000), 120.5, 3.25, 0.1, QStringLiteral("FREN BALATASI \"ÖN\"\n"), true,
                      46000.0, 46000.75, QByteArray("\x00\xff\x10", 3)});
    t.rows.push_back({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                      QVariant(), QVariant()});
    return t;
}

// Writes the table, then parses it with Qt's QJsonDocument and reads from the object. This path
// goes through Qt's document tree, not the text decoder.
TDSTable RoundTrip(const TDSTable& table) {
    TJsonWriter w;
    WriteTable(w, table);
    const QJsonDocument doc = QJsonDocument::fromJson(w.Bytes());
    return ReadTable(doc.object());
}

// Both decoders of a wire table: from the text itself and from Qt's document tree.
TDSTable FromText(const QByteArray& json) {
    return ReadTable(QByteArrayView(json));
}

TDSTable FromDocument(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Without this check, fromJson would return an empty document and ReadTable would see an empty
    // object. The check lets both decoders fail with the same exception type.
    if (error.error != QJsonParseError::NoError)
        throw TDSException(error.errorString());
    return ReadTable(doc.object());
}

// Same columns, and the same cells: same kind, same value, and for texts the same null-ness.
void CompareTables(const TDSTable& actual, const TDSTable& expected) {
    QCOMPARE(actual.columns.size(), expected.columns.size());
    for (int i = 0; i < expected.columns.size(); ++i) {
        QCOMPARE(actual.columns[i].name, expected.columns[i].name);
        QCOMPARE(actual.columns[i].type, expected.columns[i].type);
        QCOMPARE(actual.columns[i].size, expected.columns[i].size);
    }
    QCOMPARE(actual.rows.size(), expected.rows.size());
    for (size_t r = 0; r < expected.rows.size(); ++r) {
        for (int i = 0; i < expected.columns.size(); ++i) {
            const QVariant& a = actual.rows[r][i];
            const QVariant& e = expected.rows[r][i];
            const QByteArray where = QByteArray::number(r) + ", " + expected.columns[i].name.toUtf8();
            // Type is checked before value because Qt 6 compares numeric QVariants by value across
            // types. For example, int 1 and double 1.0 compare equal.
            QVERIFY2(a.metaType() == e.metaType(), where.constData());
            QVERIFY2(a == e, where.constData());
            // QString() and QString("") compare equal, so null-ness needs its own check.
            if (e.typeId() == QMetaType::QString)
                QVERIFY2(a.toString().isNull() == e.toString().isNull(), where.constData());
        }
    }
}

// The data set is parented to the given object, which deletes it. It holds three rows with SIRANO
// 1 to 3.
TClientDataSet* FilledDataSet(QObject* parent) {
    auto* ds = new TClientDataSet(parent);
    TDSTable t;
    t.columns = {{QStringLiteral("SIRANO"), TFieldType::Int32},
                 {QStringLiteral("ADI"), TFieldType::WideString},
                 {QStringLiteral("FIYAT"), TFieldType::Double}};
    t.rows = {{1, QStringLiteral("A"), 1.5}, {2, QStringLiteral("B"), 2.5}, {3, QStringLiteral("C"), 3.5}};
    ds->CopyFromTable(t);
    return ds;
}

} // namespace

class TstDatasnap : public QObject {
    Q_OBJECT
private slots:
    void writerKeepsKeyOrderAndEscapes() {
        TJsonWriter w;
        w.BeginObject();
        w.Key("z");
        w.Int(1);
        w.Key("a");
        w.String(u"x\"\\\u0001y");
        w.Key("m");
        w.BeginArray();
        w.Bool(true);
        w.Null();
        w.Double(0.1);
        w.EndArray();
        w.EndObject();
        const QByteArray expected = "{\"z\":1,\"a\":\"x\\\"\\\\\\u0001y\",\"m\":[true,null,0.1]}";
        QCOMPARE(w.Bytes(), expected);
    }

    // The two-decimal shortcut writes exactly what std::to_chars writes, at its edges too (whole
    // numbers that are shorter in exponent form, negative zero, the bound of the shortcut).
    void doubleTextIsShortestText_data() {
        // Row names use 17 significant digits so that close values such as 0.1 + 0.2 and 0.3 get
        // distinct names. The pair around 1099511627776 (2^40) sits on either side of that power
        // of two; 5e-324 is the smallest subnormal.
        QTest::addColumn<double>("value");
        for (const double d : {0.0,
                               -0.0,
                               0.1,
                               0.05,
                               -0.05,
                               0.3,
                               1.005,
                               2.675,
                               10.0,
                               15.0,
                               100000.0,
                               -100000.0,
                               100000.5,
                               120000.0,
                               1200000.0,
                               12000000.0,
                               12345.67,
                               1234567.9,
                               99999999.99,
                               1099511627775.99,
                               1099511627776.01,
                               1e15,
                               1e21,
                               1.1e-5,
                               5e-324,
                               0.1 + 0.2})
            QTest::newRow(QByteArray::number(d, 'g', 17).constData()) << d;
    }

    void doubleTextIsShortestText() {
        QFETCH(double, value);
        char expected[32], actual[32];
        // With no format argument, std::to_chars writes the shortest text that reads back to the
        // same double. DoubleText is expected to return its end pointer the same way, and 32 bytes
        // is more than any such text needs.
        const auto e = std::to_chars(expected, expected + sizeof expected, value).ptr;
        const auto a = DoubleText(actual, value);
        QCOMPARE(QByteArray(actual, a - actual), QByteArray(expected, e - expected));
    }

    void doubleTextAgreesOnManyValues() {
        // A fixed seed makes any failing value reproducible. Cents up to ±10^10, divided by 100,
        // give two-decimal amounts up to ±10^8.
        std::mt19937_64 random(20250602);
        std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000, 10'000'000'000);
        std::uniform_int_distribution<std::uint64_t> bits;
        const auto same = [](double d) {
            char expected[32], actual[32];
            const auto e = std::to_chars(expected, expected + sizeof expected, d).ptr;
            const auto a = DoubleText(actual, d);
            return std::string_view(expected, e - expected) == std::string_view(actual, a - actual);
        };
        for (int i = 0; i < 200000; ++i) {
            const double money = static_cast<double>(cents(random)) / 100.0;
            QVERIFY2(same(money), QByteArray::number(money, 'g', 17).constData());
            // Multiplying by 1.18 gives values whose shortest text has many more digits than the
            // amount itself.
            QVERIFY2(same(money * 1.18), QByteArray::number(money * 1.18, 'g', 17).constData());
            // Random bit patterns reach every exponent range, including subnormals. NaN and
            // infinity are skipped because only finite values are compared.
            const double any = std::bit_cast<double>(bits(random));
            if (std::isfinite(any))
                QVERIFY2(same(any), QByteArray::number(any, 'g', 17).constData());
        }
        // An exhaustive sweep of every hundredth from −1000.00 to 1000.00, which is 200001 values.
        for (std::int64_t n = -100000; n <= 100000; ++n)
            QVERIFY2(same(static_cast<double>(n) / 100.0), QByteArray::number(n).constData());
    }

    // The arithmetic rounding gives what rounding the 15-digit decimal text gives, on prices,
    // their products with rates and values a hair from a half.
    void roundingAgreesWithDecimalText() {
        // Rebuilds the rounded value from RoundedDigits' sign flag, integer digits and fraction
        // digits, then parses it back. RoundHalfAway must therefore equal the double nearest the
        // rounded decimal text. With 0 decimals, no point is added.
        const auto byText = [](double value, int decimals) {
            const TDecimalDigits d = RoundedDigits(value, decimals);
            const QString text = d.integerDigits + (decimals > 0 ? u'.' + d.fractionDigits : QString());
            const double magnitude = text.toDouble();
            return d.negative ? -magnitude : magnitude;
        };
        std::mt19937_64 random(7);
        std::uniform_int_distribution<std::int64_t> milli(-100'000'000'000, 100'000'000'000);
        std::uniform_real_distribution<double> rate(0, 60);
        for (int i = 0; i < 60000; ++i) {
            // The integer division by 10 happens before the conversion, so every tie ends in 5 at
            // the third decimal. For example, milli = 12340 gives (1234 + 0.5) / 100 = 12.345.
            const double tie = (static_cast<double>(milli(random) / 10) + 0.5) / 100.0;
            const double price = static_cast<double>(milli(random)) / 1000.0;
            const double net = price * (1 - rate(random) / 100) * 1.2;
            // nextafter steps one ulp toward zero and one ulp away from it, so the rounding is
            // checked just below and just above each nominal half.
            for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), price, net})
                for (const int decimals : {0, 2, 4})
                    QVERIFY2(RoundHalfAway(v, decimals) == byText(v, decimals),
                             qPrintable(QStringLiteral("%1 at %2").arg(v, 0, 'g', 17).arg(decimals)));
        }
    }

    void writerRefusesNonFiniteNumbers() {
        TJsonWriter w;
        // JSON has no form for NaN or infinity, so the writer throws instead of writing them.
        QVERIFY_THROWS_EXCEPTION(TDSException, w.Double(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY_THROWS_EXCEPTION(TDSException, w.Double(std::numeric_limits<double>::infinity()));
    }

    void everyColumnTypeAndNullRoundTrips() {
        const TDSTable original = AllTypesTable();
        const TDSTable back = RoundTrip(original);
        QCOMPARE(back.columns.size(), original.columns.size());
        for (int i = 0; i < original.columns.size(); ++i) {
            QCOMPARE(back.columns[i].name, original.columns[i].name);
            QCOMPARE(back.columns[i].type, original.columns[i].type);
        }
        // Column 5 is the text column, and its size of 100 must survive the trip.
        QCOMPARE(back.columns[5].size, 100);
        QCOMPARE(back.rows.size(), size_t(2));
        for (int i = 0; i < original.columns.size(); ++i) {
            QCOMPARE(back.rows[0][i], original.rows[0][i]);
            // Every cell of the all-NULL row, whatever its kind, comes back as an invalid
            // QVariant.
            QVERIFY2(!back.rows[1][i].isValid(), qPrintable(original.columns[i].name));
        }
    }

    void malformedTablesAreRefused_data() {
        QTest::addColumn<QByteArray>("json");
        // Each text here is valid JSON, so Qt parses it and the refusal must come from ReadTable's
        // own checks. Column names clash even when they differ only in case. 2147483648 is one
        // above the Int32 maximum, and a number in a text column is refused rather than converted.
        QTest::newRow("no rows") << QByteArray(R"({"columns":[]})");
        QTest::newRow("unknown type") << QByteArray(R"({"columns":[{"name":"A","type":"Money"}],"rows":[]})");
        QTest::newRow("duplicate name, other case")
            << QByteArray(R"({"columns":[{"name":"A","type":"Int32"},{"name":"a","type":"Int32"}],"rows":[]})");
        QTest::newRow("short row") << QByteArray(R"({"columns":[{"name":"A","type":"Int32"}],"rows":[[]]})");
        QTest::newRow("fraction in Int32") << QByteArray(R"({"columns":[{"name":"A","type":"Int32"}],"rows":[[1.5]]})");
        QTest::newRow("Int32 out of range")
            << QByteArray(R"({"columns":[{"name":"A","type":"Int32"}],"rows":[[2147483648]]})");
        QTest::newRow("number in text") << QByteArray(R"({"columns":[{"name":"A","type":"WideString"}],"rows":[[5]]})");
    }

    void malformedTablesAreRefused() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(TDSException, ReadTable(QJsonDocument::fromJson(json).object()));
    }

    // The text decoder gives what Qt's document gives, on every column kind, NULLs, escapes,
    // characters beyond ASCII and the edges of the number ranges.
    void textDecoderAgreesWithDocument_data() {
        QTest::addColumn<QByteArray>("json");
        // The "every kind and NULL" row uses the writer's own output for the full table.
        const QByteArray allTypes = [] {
            TJsonWriter w;
            WriteTable(w, AllTypesTable());
            return w.Take();
        }();
        QTest::newRow("every kind and NULL") << allTypes;
        const QByteArray text = R"({"columns":[{"name":"S","type":"WideString"}],"rows":)";
        QTest::newRow("escapes")
            << text + "[[\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"],[\"\\u0000\\u001f\\u00e7\\u011F\\u20AC\"]]}";
        // The same character appears once as an escaped surrogate pair and once as raw four-byte
        // UTF-8. A lone escaped surrogate must come out the same from both decoders.
        QTest::newRow("surrogate pair, escaped and raw") << text + "[[\"\\ud83d\\ude97\"],[\"\xf0\x9f\x9a\x97\"]]}";
        QTest::newRow("lone surrogate escape") << text + "[[\"x\\udc00y\"]]}";
        QTest::newRow("Turkish letters raw")
            << text + "[[\"\xc3\xa7\xc4\x9f\xc4\xb1\xc3\xb6\xc5\x9f\xc3\xbc \xc4\xb0\"]]}";
        QTest::newRow("empty text") << text + R"([[""],[" "]]})";
        QTest::newRow("white space everywhere")
            << QByteArray(" \r\n\t{ \"columns\" : [ { \"type\" : \"Int32\" , \"name\" : \"A\" } ] ,"
                          " \"rows\" : [ [ 1 ] , [ null ] ] } \n");
        // Member order is free, and unknown members ("extra", "more") with nested values must be
        // passed over.
        QTest::newRow("rows before columns")
            << QByteArray(R"({"rows":[[1,"x"]],"extra":{"a":[1,{}]},"columns":[{"name":"A","type":"Int32"},)"
                          R"({"name":"B","type":"WideString","size":20,"more":null}]})");
        // Neither size is a whole number; both decoders must treat them alike.
        QTest::newRow("size that is not a whole number")
            << QByteArray(R"({"columns":[{"name":"A","type":"WideString","size":2.5},)"
                          R"({"name":"B","type":"WideString","size":"9"}],"rows":[]})");
        // The number rows cover the Int32 limits, ±2^53 for Int64, the largest double and the
        // smallest subnormal, negative zero, exponent forms, a 30-digit integer read as a double,
        // and exactly 1 + 2^-53. That last value is halfway between 1 and the next double.
        const QByteArray numbers = R"({"columns":[{"name":"I","type":"Int32"},{"name":"L","type":"Int64"},)"
                                   R"({"name":"D","type":"Double"}],"rows":)";
        QTest::newRow("number edges")
            << numbers +
                   R"([[2147483647,9007199254740992,1.7976931348623157e308],)"
                   R"([-2147483648,-9007199254740992,5e-324],[-0,1E2,-0.0],[1.0e1,0,0.1],)"
                   R"([0,0,123456789012345678901234567890],[0,0,1.00000000000000011102230246251565404236316680908203125]]})";
    }

    void textDecoderAgreesWithDocument() {
        QFETCH(QByteArray, json);
        CompareTables(FromText(json), FromDocument(json));
    }

    // Faulty JSON that Qt's parser would let through or that only the text decoder meets.
    void faultyTextIsRefused_data() {
        // Every row must make the text decoder throw TDSException. Besides syntax faults, this
        // covers bad UTF-8 (invalid, overlong, encoded surrogate, cut short), duplicate members
        // and numbers outside JSON's grammar or the double range.
        QTest::addColumn<QByteArray>("json");
        const QByteArray text = R"({"columns":[{"name":"S","type":"WideString"}],"rows":)";
        QTest::newRow("unknown escape") << text + "[[\"\\a\"]]}";
        QTest::newRow("short \\u escape") << text + "[[\"\\u12\"]]}";
        QTest::newRow("raw control character") << text + "[[\"a\tb\"]]}";
        QTest::newRow("invalid UTF-8") << text + "[[\"\xc3\x28\"]]}";
        QTest::newRow("overlong UTF-8") << text + "[[\"\xc0\xaf\"]]}";
        QTest::newRow("UTF-8 surrogate") << text + "[[\"\xed\xa0\x80\"]]}";
        QTest::newRow("cut UTF-8") << text + "[[\"\xe2\x82\"]]}";
        QTest::newRow("unterminated text") << text + "[[\"abc";
        QTest::newRow("trailing comma in a row") << text + R"([["a",]]})";
        QTest::newRow("trailing comma in rows") << text + R"([["a"],]})";
        QTest::newRow("missing comma") << text + R"([["a"] ["b"]]})";
        QTest::newRow("text after the table") << text + R"([]} x)";
        QTest::newRow("cut table") << text + R"([[)";
        QTest::newRow("two rows members") << text + R"([],"rows":[]})";
        QTest::newRow("two columns members")
            << QByteArray(R"({"columns":[],"columns":[{"name":"A","type":"Int32"}],"rows":[]})");
        QTest::newRow("two names") << QByteArray(R"({"columns":[{"name":"A","name":"B","type":"Int32"}],"rows":[]})");
        const QByteArray number = R"({"columns":[{"name":"D","type":"Double"}],"rows":)";
        QTest::newRow("leading zero") << number + R"([[01]]})";
        QTest::newRow("plus sign") << number + R"([[+1]]})";
        QTest::newRow("bare minus") << number + R"([[-]]})";
        QTest::newRow("no digit after the point") << number + R"([[1.]]})";
        QTest::newRow("no exponent digits") << number + R"([[1e]]})";
        QTest::newRow("beyond the double range") << number + R"([[1e400]]})";
        QTest::newRow("bad literal") << number + R"([[nul]]})";
        QTest::newRow("NaN") << number + R"([[NaN]]})";
    }

    void faultyTextIsRefused() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(TDSException, FromText(json));
    }

    // The malformed tables above, read from their text.
    void malformedTablesAreRefusedFromText_data() { malformedTablesAreRefused_data(); }

    // Reusing the same rows means both decoders refuse the same structural faults.
    void malformedTablesAreRefusedFromText() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(TDSException, FromText(json));
    }

    void readerRefusesDeepNesting() {
        // 2000 nested arrays must be refused with a syntax error rather than descended into
        // without limit.
        const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
        TJsonReader reader(deep);
        QVERIFY_THROWS_EXCEPTION(TJsonSyntaxError, reader.Skip());
    }

    // What the writer writes, the reader reads back unchanged.
    void writerAndReaderAgreeOnText_data() {
        QTest::addColumn<QString>("text");
        QString controls;
        // Every character from U+0000 to U+001F, each of which JSON requires to be escaped.
        for (char16_t c = 0; c < 0x20; ++c)
            controls.append(QChar(c));
        QTest::newRow("control characters") << controls;
        QTest::newRow("quotes and backslashes") << QStringLiteral("\"\\\\\"/");
        QTest::newRow("Turkish") << QStringLiteral("ÇĞİÖŞÜ çğıöşü");
        QTest::newRow("beyond the BMP") << QString::fromUtf8("\xf0\x9f\x9a\x97 araba");
        QTest::newRow("mixed") << QStringLiteral("FREN BALATASI \"ÖN\"\r\n\t€");
        QTest::newRow("empty") << QString();
    }

    void writerAndReaderAgreeOnText() {
        QFETCH(QString, text);
        TJsonWriter w;
        w.String(text);
        // The value is wrapped in brackets because QJsonDocument::fromJson accepts only an array
        // or an object at the top level.
        QCOMPARE(QJsonDocument::fromJson("[" + w.Bytes() + "]").array().at(0).toString(), text);
        TJsonReader reader(w.Bytes());
        QCOMPARE(reader.String(), text);
        reader.End();
    }

    // A table with columns and no rows still yields an active data set with both fields and no
    // records, where Eof holds at once.
    void emptyTableKeepsItsColumns() {
        TDSTable t;
        t.columns = {{QStringLiteral("A"), TFieldType::Int32}, {QStringLiteral("B"), TFieldType::WideString}};
        TClientDataSet ds;
        ds.CopyFromTable(RoundTrip(t));
        QCOMPARE(ds.RecordCount(), 0);
        QCOMPARE(ds.FieldCount(), 2);
        QVERIFY(ds.Active());
        QVERIFY(ds.Eof());
    }

    // A packet decoded from text goes into the data set as it is kept, by column: values of every
    // kind, NULLs and texts a UTF-8 buffer must keep exactly (escaped lone surrogates included)
    // read back as the rows give them, and editing the data set leaves the packet as it was.
    void decodedPacketKeepsEveryValue() {
        // The writer's output ends in "]]}". Cutting two bytes leaves the last row's "]", and the
        // appended text adds a third row, then closes the rows and the object. This works only
        // while rows is the last member written.
        const QByteArray json = [] {
            TJsonWriter w;
            WriteTable(w, AllTypesTable());
            QByteArray t = w.Take();
            // One more row with texts only the escapes can carry.
            return t.left(t.size() - 2) + R"(,[1,2,3.5,4,5,"x\udc00y\ud83d\ude97",false,6,7,"QQ=="]]})";
        }();
        // ReadTable here takes the raw bytes, so the packet comes from the text decoder; the
        // expected rows come from Qt's document.
        TDataPacket packet{ReadTable(json)};
        QVERIFY(packet.table.rows.Columns() != nullptr);
        TClientDataSet ds;
        ds.SetData(packet);
        QCOMPARE(ds.RecordCount(), 3);
        const TDSTable expected = FromDocument(json);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < ds.FieldCount(); ++c) {
                QCOMPARE(ds.ValueAt(r, c).isValid(), expected.rows[r][c].isValid());
                QCOMPARE(ds.ValueAt(r, c), expected.rows[r][c]);
                QCOMPARE(ds.ValueAt(r, c).typeId(), expected.rows[r][c].typeId());
            }
        // The escaped lone low surrogate is kept as is next to the decoded pair.
        QCOMPARE(ds.ValueAt(2, 5).toString(), QString::fromUtf16(u"x\xdc00y\U0001F697"));

        ds.First();
        ds.Edit();
        ds.Fields(5)->SetValue(QStringLiteral("değişti"));
        ds.Fields(0)->SetValue(QVariant());
        ds.Post();
        QCOMPARE(ds.ValueAt(0, 5).toString(), QStringLiteral("değişti"));
        QVERIFY(!ds.ValueAt(0, 0).isValid());
        QCOMPARE(packet.table.rows[0][5], expected.rows[0][5]);
        QCOMPARE(packet.table.rows[0][0], expected.rows[0][0]);
        // Delete removes the current, first record, so the former third record moves to index 1.
        ds.Delete();
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.ValueAt(1, 5).toString(), QString::fromUtf16(u"x\xdc00y\U0001F697"));
    }

    void dataPacketReplacesColumns() {
        TClientDataSet ds;
        ds.CopyFromTable(AllTypesTable());
        TDataPacket packet;
        packet.table.columns = {{QStringLiteral("X"), TFieldType::WideString}};
        packet.table.rows = {{QStringLiteral("bir")}};
        ds.SetData(packet);
        QCOMPARE(ds.FieldCount(), 1);
        QCOMPARE(ds.RecordCount(), 1);
        QVERIFY(ds.FindField(u"I32") == nullptr);
        // The lookup "x" finds column "X", so field names match regardless of case. The old "I32"
        // field is gone after SetData.
        QCOMPARE(ds.FieldByName(u"x")->AsString(), QStringLiteral("bir"));
    }

    void cursorWalkLocateAndEdit() {
        QObject owner;
        TClientDataSet* ds = FilledDataSet(&owner);
        QStringList seen;
        for (ds->First(); !ds->Eof(); ds->Next())
            seen << ds->FieldByName(u"adi")->AsString();
        QCOMPARE(seen, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

        QVERIFY(ds->Locate(u"SIRANO", 2));
        // RecNo counts from zero, so the record with SIRANO 2 is 1.
        QCOMPARE(ds->RecNo(), 1);
        QVERIFY(!ds->Locate(u"SIRANO", 9));
        QCOMPARE(ds->RecNo(), 1); // a failed locate leaves the cursor

        ds->Edit();
        ds->FieldByName(u"FIYAT")->SetValue(10);
        QCOMPARE(ds->ValueAt(1, 2).toDouble(), 2.5); // not before Post
        ds->Post();
        QCOMPARE(ds->ValueAt(1, 2).toDouble(), 10.0);

        ds->Edit();
        ds->FieldByName(u"FIYAT")->SetValue(99);
        ds->Cancel();
        QCOMPARE(ds->ValueAt(1, 2).toDouble(), 10.0);
        QVERIFY_THROWS_EXCEPTION(TDSException, ds->FieldByName(u"YOK"));
        // FieldByName throws for an unknown name, and SetValue throws unless the data set is in
        // edit state.
        QVERIFY_THROWS_EXCEPTION(TDSException, ds->FieldByName(u"FIYAT")->SetValue(1)); // not in edit state
    }

    void displayFormatUsesTheLocale() {
        // The display format follows the default locale, so it is set to Turkish here and set back
        // to C at the end.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QObject owner;
        TClientDataSet* ds = FilledDataSet(&owner);
        ds->FieldByName(u"FIYAT")->SetDisplayFormat(QStringLiteral("#,###,##0.00"));
        ds->Last();
        ds->Edit();
        ds->FieldByName(u"FIYAT")->SetValue(1234.5);
        ds->Post();
        QCOMPARE(ds->DisplayTextAt(2, 2), QStringLiteral("1.234,50"));
        QLocale::setDefault(QLocale::c());
    }

    // DisableControls calls nest. Only the EnableControls that balances the last one lets the
    // source reset, and the emptying plus the append then produce a single modelReset.
    void disabledControlsHoldBackViewUpdates() {
        QObject owner;
        TClientDataSet* ds = FilledDataSet(&owner);
        TDataSource source;
        source.SetDataSet(ds);
        QSignalSpy resets(&source, &QAbstractItemModel::modelReset);

        ds->DisableControls();
        ds->DisableControls();
        ds->EmptyDataSet();
        ds->AppendRow({4, QStringLiteral("D"), 4.5});
        ds->EnableControls();
        QCOMPARE(resets.count(), 0); // still disabled once
        ds->EnableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(source.rowCount(), 1);
    }

    void detachedSourceShowsNothing() {
        QObject owner;
        TClientDataSet* ds = FilledDataSet(&owner);
        TDataSource source;
        source.SetDataSet(ds);
        QCOMPARE(source.rowCount(), 3);
        QCOMPARE(source.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ADI"));
        // While disabled, the source reports no rows. On re-enable, it shows the row appended in
        // the meantime.
        source.SetEnabled(false);
        QCOMPARE(source.rowCount(), 0);
        ds->AppendRow({4, QStringLiteral("D"), 4.5});
        source.SetEnabled(true);
        QCOMPARE(source.rowCount(), 4);
        QCOMPARE(source.data(source.index(3, 1)).toString(), QStringLiteral("D"));
    }

    // Formats with sections and literal text, as the money fields of the dialogs use them.
    void formatFloatSectionsAndText_data() {
        // Sections are positive;negative;zero. The negative money section writes its own minus. A
        // value that rounds to zero shows with no sign. An empty negative section falls back to
        // the first section with a leading minus, where 2.25 rounds away to 2,3. Quoted text,
        // including picture characters and ';', is copied literally.
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const QString money = QStringLiteral(",0.00 TL;-,0.00 TL");
        QTest::newRow("money positive") << money << 1234.5 << QStringLiteral("1.234,50 TL");
        QTest::newRow("money negative") << money << -1234.5 << QStringLiteral("-1.234,50 TL");
        QTest::newRow("money zero") << money << 0.0 << QStringLiteral("0,00 TL");
        QTest::newRow("money rounds to zero") << money << -0.004 << QStringLiteral("0,00 TL");
        QTest::newRow("money millions") << money << 1234567.891 << QStringLiteral("1.234.567,89 TL");
        QTest::newRow("negative in brackets")
            << QStringLiteral("#,##0.00;(#,##0.00)") << -5.0 << QStringLiteral("(5,00)");
        QTest::newRow("empty negative section") << QStringLiteral("0.0 kg;") << -2.25 << QStringLiteral("-2,3 kg");
        QTest::newRow("zero section") << QStringLiteral("0.00;-0.00;'Yok'") << 0.0 << QStringLiteral("Yok");
        QTest::newRow("quoted picture characters")
            << QStringLiteral("'No: '0' #0.;'") << 7.0 << QStringLiteral("No: 7 #0.;");
        QTest::newRow("bare picture unchanged")
            << QStringLiteral("#,###,##0.00") << -1000.5 << QStringLiteral("-1.000,50");
    }

    void formatFloatSectionsAndText() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The locale is passed explicitly, so these rows do not depend on the default locale.
        QCOMPARE(FormatFloat(format, value, QLocale(QLocale::Turkish, QLocale::Turkey)), text);
    }
};

QTEST_GUILESS_MAIN(TstDatasnap)
#include "tst_datasnap.moc"
