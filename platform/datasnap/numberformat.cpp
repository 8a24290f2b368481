#include "platform/datasnap/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace datasnap {

namespace {

// The rounded digits as plain characters; the shared core of RoundedDigits and RoundHalfAway
// (kept free of QString so that pricing a thousand rows stays cheap).
struct TRawDigits {
    bool negative = false;
    std::string integer;  // at least "0"
    std::string fraction; // exactly `decimals` digits
};

TRawDigits RoundRaw(double value, int decimals) {
    TRawDigits out;
    out.negative = std::signbit(value) && value != 0.0;
    if (!std::isfinite(value) || decimals < 0 || decimals > 30) {
        out.integer.assign(1, '0');
        out.fraction.assign(static_cast<size_t>(std::max(decimals, 0)), '0');
        return out;
    }
    // Scientific text with 15 significant digits: d.dddddddddddddde±x
    char sci[40];
    const auto written = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(sci, static_cast<size_t>(written.ptr - sci));
    const size_t ePos = text.find('e');
    std::string digits;
    digits.reserve(48);
    for (const char c : text.substr(0, ePos))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    // All digits with the decimal point after position `pointAt`.
    int pointAt = exponent + 1;
    if (pointAt <= 0) {
        digits = std::string(static_cast<size_t>(-pointAt + 1), '0') + digits;
        pointAt = 1;
    }
    const int needed = pointAt + decimals;
    if (static_cast<int>(digits.size()) < needed + 1)
        digits.append(static_cast<size_t>(needed + 1 - static_cast<int>(digits.size())), '0');

    std::string kept = digits.substr(0, static_cast<size_t>(needed));
    if (digits[static_cast<size_t>(needed)] >= '5') {
        int i = needed - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept = '1' + kept;
            ++pointAt;
        }
    }
    out.integer = kept.substr(0, static_cast<size_t>(pointAt));
    const size_t firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? std::string(1, '0') : out.integer.substr(firstNonZero);
    out.fraction = kept.substr(static_cast<size_t>(pointAt));
    if (out.integer == "0" && out.fraction.find_first_not_of('0') == std::string::npos)
        out.negative = false; // no "-0,00"
    return out;
}

} // namespace

TDecimalDigits RoundedDigits(double value, int decimals) {
    const TRawDigits raw = RoundRaw(value, decimals);
    TDecimalDigits out;
    out.negative = raw.negative;
    out.integerDigits = QString::fromLatin1(raw.integer.data(), static_cast<qsizetype>(raw.integer.size()));
    out.fractionDigits = QString::fromLatin1(raw.fraction.data(), static_cast<qsizetype>(raw.fraction.size()));
    return out;
}

namespace {

// The rounding by plain arithmetic where it cannot differ from the decimal text's: the value
// scaled is far enough from a half that the 15-digit text (within 5e-15 of it, relatively) lies
// on the same side. Empty near a half, or where 15 digits do not reach the wanted decimals.
std::optional<double> RoundByArithmetic(double value, int decimals) {
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < 0 || decimals > 8)
        return std::nullopt;
    const double scale = kScales[decimals];
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < 1e14))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact
    if (std::fabs(fraction - 0.5) <= 1e-13 * std::max(scaled, 1.0))
        return std::nullopt;
    const double rounded = fraction > 0.5 ? whole + 1 : whole;
    if (rounded == 0)
        return 0.0; // no negative zero, as the text gives none
    // The nearest double to rounded / scale, as reading its decimal text gives.
    const double magnitude = rounded / scale;
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

double RoundHalfAway(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    if (const std::optional<double> quick = RoundByArithmetic(value, decimals))
        return *quick;
    const TRawDigits raw = RoundRaw(value, decimals);
    std::string text = raw.integer;
    if (!raw.fraction.empty())
        text += '.' + raw.fraction;
    double magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return raw.negative ? -magnitude : magnitude;
}

namespace {

bool IsPictureChar(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool IsQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The sections of a format, split at the ';' that stand outside quotes.
std::vector<QStringView> Sections(QStringView format) {
    std::vector<QStringView> sections;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.push_back(format.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.mid(start));
    return sections;
}

// One section: the literal text before the number, the number's picture and the literal text
// after it. The picture is the first unbroken run of picture characters; whatever follows it is
// literal.
struct TSection {
    QString before;
    QString picture;
    QString after;
};

TSection ParseSection(QStringView section) {
    TSection out;
    QChar quote;
    bool inPicture = false, pictureDone = false;
    const auto literal = [&](QChar c) { (pictureDone ? out.after : out.before) += c; };
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal(c);
        } else if (IsQuote(c)) {
            quote = c;
            pictureDone = pictureDone || inPicture;
        } else if (IsPictureChar(c) && !pictureDone) {
            inPicture = true;
            out.picture += c;
        } else {
            pictureDone = pictureDone || inPicture;
            literal(c);
        }
    }
    return out;
}

// The number alone, unsigned, after a picture of '0', '#', ',' and '.'.
QString FormatDigits(QStringView picture, const TDecimalDigits& d, const QLocale& locale) {
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QStringView integerPart = point < 0 ? picture : picture.left(point);
    const QStringView fractionPart = point < 0 ? QStringView() : picture.mid(point + 1);
    const bool grouping = integerPart.contains(QLatin1Char(','));
    const int minInteger = static_cast<int>(integerPart.count(QLatin1Char('0')));
    const int requiredDecimals = static_cast<int>(fractionPart.count(QLatin1Char('0')));

    QString fraction = d.fractionDigits;
    while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString integer = d.integerDigits;
    if (integer == QLatin1String("0"))
        integer.clear();
    if (integer.size() < minInteger)
        integer.prepend(QString(minInteger - integer.size(), QLatin1Char('0')));

    if (grouping && integer.size() > 3) {
        const QString separator = locale.groupSeparator();
        QString grouped;
        const qsizetype n = integer.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += separator;
            grouped += integer.at(i);
        }
        integer = grouped;
    }

    QString text = integer;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    if (text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

int MaxDecimals(QStringView picture) {
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    const QStringView fractionPart = picture.mid(point + 1);
    return static_cast<int>(fractionPart.count(QLatin1Char('0')) + fractionPart.count(QLatin1Char('#')));
}

// The section's text for `value`; `signed_` writes the locale's minus sign before a negative number.
QString FormatSection(const TSection& section, double value, bool signed_, const QLocale& locale) {
    if (section.picture.isEmpty())
        return section.before + section.after;
    const TDecimalDigits d = RoundedDigits(value, MaxDecimals(section.picture));
    QString text = FormatDigits(section.picture, d, locale);
    if (signed_ && d.negative)
        text.prepend(locale.negativeSign());
    return section.before + text + section.after;
}

} // namespace

QString FormatFloat(QStringView format, double value, const QLocale& locale) {
    if (std::all_of(format.begin(), format.end(), IsPictureChar)) { // the common case: a bare picture
        const TDecimalDigits d = RoundedDigits(value, MaxDecimals(format));
        const QString text = FormatDigits(format, d, locale);
        return d.negative ? locale.negativeSign() + text : text;
    }
    const std::vector<QStringView> sections = Sections(format);
    const TSection first = ParseSection(sections[0]);
    if (sections.size() == 1)
        return FormatSection(first, value, true, locale);

    const TDecimalDigits rounded = RoundedDigits(value, MaxDecimals(first.picture));
    const bool zero = rounded.integerDigits == QLatin1String("0") &&
                      std::all_of(rounded.fractionDigits.cbegin(), rounded.fractionDigits.cend(),
                                  [](QChar c) { return c == QLatin1Char('0'); });
    if (zero) {
        const bool zeroSection = sections.size() > 2 && !sections[2].isEmpty();
        return FormatSection(zeroSection ? ParseSection(sections[2]) : first, 0.0, false, locale);
    }
    if (value < 0) {
        if (sections[1].isEmpty())
            return FormatSection(first, value, true, locale);
        return FormatSection(ParseSection(sections[1]), -value, false, locale);
    }
    return FormatSection(first, value, false, locale);
}

} // namespace datasnap
