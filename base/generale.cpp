/*
 * Formats and reads the values the interface shows: durations, prices, byte volumes, locale
 * decimals and clock times, and it also gives the per-user folders. The decimal separator is read
 * once from the system locale into a shared static that DefinitSepDecimal can overwrite. The
 * formatting and reading functions take the separator as a parameter whose default reads that
 * static at each call. LitHeure and LitDuree share one field scanner and differ only in the hour
 * limit and the result type.
 */
#include "base/generale.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {
// Returns the index of the first kept character and the kept length, for QString and
// std::string_view alike. An empty or all-space text gives a zero length, so mid and substr return
// an empty text.
template <class Texte> std::pair<qsizetype, qsizetype> BordsSansEspaces(const Texte& t) {
    qsizetype debut = 0, fin = qsizetype(t.size());
    while (debut < fin && t[debut] == ' ')
        ++debut;
    while (fin > debut && t[fin - 1] == ' ')
        --fin;
    return {debut, fin - debut};
}
} // namespace

QString SansEspaces(const QString& texte) {
    const auto [debut, longueur] = BordsSansEspaces(texte);
    return texte.mid(debut, longueur);
}

std::string_view SansEspaces(std::string_view texte) {
    const auto [debut, longueur] = BordsSansEspaces(texte);
    return texte.substr(size_t(debut), size_t(longueur));
}

QString FormatDuree(qint64 n) {
    if (n >= 0) { // the usual case, without any allocation but the result's
        // The hours keep two digits through the modulo 100: 3725 s gives 1, then 62 % 60 = 2, then
        // 5, hence "01:02:05".
        const qint64 h = n / 3600 % 100, m = n / 60 % 60, s = n % 60;
        const char t[8] = {char('0' + h / 10), char('0' + h % 10), ':',
                           char('0' + m / 10), char('0' + m % 10), ':',
                           char('0' + s / 10), char('0' + s % 10)};
        return QString::fromLatin1(t, 8);
    }
    const qint64 s = n % 60; // takes the sign of n
    qint64 m = static_cast<qint64>(std::floor(n / 60.0));
    qint64 h = 0;
    if (m > 59) {
        h = m / 60;
        m = m % 60;
    }
    // Puts two zeros in front and keeps the last two characters, so 7 becomes "007" and then "07".
    auto deux = [](qint64 v) { return ("00" + QString::number(v)).right(2); };
    return deux(h) + ':' + deux(m) + ':' + deux(s);
}

QString SeparateurDecimal() {
    // Formats 0.5 with one decimal in the system locale, such as "0,5", and takes the character
    // after the leading zero.
    return QLocale::system().toString(0.5, 'f', 1).mid(1, 1);
}

namespace {
QString& Sep() {
    // Read from the locale on the first call only; DefinitSepDecimal overwrites it, and the
    // reference that SepDecimal hands out then reads the new value.
    static QString sep = SeparateurDecimal();
    return sep;
}
} // namespace

const QString& SepDecimal() {
    return Sep();
}
void DefinitSepDecimal(const QString& sep) {
    Sep() = sep;
}

QString FormatPrix(double valeur, const QString& sep) {
    if (!std::isfinite(valeur)) valeur = 0.0;
    // The decimal value the user sees is the shortest text that reads back as the value:
    // as a float when the value is one (the running price), else as a double.
    char texte[400];
    const float simple = static_cast<float>(valeur);
    const bool estSimple = std::isfinite(simple) && double(simple) == valeur;
    // Only the magnitude is written here; the sign is added once the rounding is known. The
    // 400-character buffer holds the fixed text of any finite double, whose integer part has at
    // most 309 digits.
    const auto r = estSimple ? std::to_chars(texte, texte + sizeof texte, std::abs(simple),
                                             std::chars_format::fixed)
                             : std::to_chars(texte, texte + sizeof texte, std::abs(valeur),
                                             std::chars_format::fixed);
    const std::string_view v(texte, r.ptr - texte);
    const auto point = v.find('.');
    const std::string_view entier = v.substr(0, point);
    const std::string_view decimales =
        point == std::string_view::npos ? std::string_view() : v.substr(point + 1);
    // A missing decimal counts as 0, so "3" rounds as 3.00. Only the third decimal decides the
    // rounding, so 0.0049 gives 0 cents.
    auto chiffre = [&](size_t i) { return i < decimales.size() ? decimales[i] - '0' : 0; };
    // Halfway cents go away from zero.
    int centimes = chiffre(0) * 10 + chiffre(1) + (chiffre(2) >= 5 ? 1 : 0);
    // "-", a spare digit for a carry, the integer part, the separator, two decimals.
    char sortie[sizeof texte + 4];
    char* e = sortie + 2;
    std::memcpy(e, entier.data(), entier.size());
    char* fin = e + entier.size();
    // 9.995 gives 99 + 1 = 100 cents. The trailing nines turn to zeros and the first other digit
    // goes up, or a "1" goes in front when every digit is a nine: "9" becomes "10", and "19"
    // becomes "20".
    if (centimes == 100) { // carried into the integer part, digit by digit
        centimes = 0;
        char* i = fin - 1;
        while (i >= e && *i == '9')
            *i-- = '0';
        if (i < e)
            *--e = '1';
        else
            ++*i;
    }
    // No sign is written for a result of 0,00, so -0.001 gives "0,00" rather than "-0,00".
    if (valeur < 0 && (fin - e != 1 || *e != '0' || centimes != 0)) *--e = '-';
    const qsizetype virgule = fin - e;
    *fin++ = '.';
    *fin++ = char('0' + centimes / 10);
    *fin++ = char('0' + centimes % 10);
    QString t = QString::fromLatin1(e, fin - e);
    // A one-character separator is set in place; a separator of any other length goes through
    // replace.
    if (sep.size() == 1)
        t[virgule] = sep[0];
    else
        t.replace(virgule, 1, sep);
    return t;
}

QString FormatVolume(quint64 octets, const QString& sep) {
    if (octets > 1 && octets < 1000)
        return QCoreApplication::translate("Generale", "%1 octets").arg(octets);
    if (octets <= 1) // "0 octet" in French, "0 bytes" in English
        return octets == 1 ? QCoreApplication::translate("Generale", "1 octet")
                           : QCoreApplication::translate("Generale", "0 octet");
    static const char* const kUnites[] = {QT_TRANSLATE_NOOP("Generale", "ko"),
                                          QT_TRANSLATE_NOOP("Generale", "Mo"),
                                          QT_TRANSLATE_NOOP("Generale", "Go")};
    quint64 unite = 1000;
    int u = 0;
    // Moves up a unit while the count holds at least a thousand of the next unit. For 1 250 000
    // bytes, 1250 ≥ 1000 gives Mo, and the climb stops at Go.
    while (u < 2 && octets / 1000 >= unite) {
        unite *= 1000;
        ++u;
    }
    const auto centiemes = [&] {
        // Gives hundredths of the unit, rounded half up. In Mo, 1 250 000 B gives 1 × 100 + (250
        // 000 × 100 + 500 000) / 1 000 000 = 125. The remainder stays below the unit, so the
        // products fit in quint64.
        return octets / unite * 100 + (octets % unite * 100 + unite / 2) / unite;
    };
    quint64 c = centiemes();
    // For 999 995 B, c reaches 99 900 + 100 = 100 000 in ko; recomputed in Mo, it becomes 100.
    if (c >= 100'000 && u < 2) { // 999,995 ko is 1 Mo
        unite *= 1000;
        ++u;
        c = centiemes();
    }
    QString t = QString::number(c / 100);
    if (c % 100) {
        // The 100 + x step keeps a leading zero, so 5 hundredths give "05", while 50 give "50" and
        // then "5".
        QString decimales = QString::number(100 + c % 100).mid(1);
        if (decimales.endsWith('0')) decimales.chop(1);
        t += sep + decimales;
    }
    return t + ' ' + QCoreApplication::translate("Generale", kUnites[u]);
}

std::optional<double> LitNombreRegional(const QString& texte, const QString& sep) {
    QString t = texte.trimmed();
    if (!sep.isEmpty() && sep != ".") t.replace(sep, ".");
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
// "h:m" or "h:m:s", each field 1 to 9 ASCII digits, minutes and seconds below 60.
struct Champs {
    int v[3] = {0, 0, 0};
    bool ok = false;
};
Champs LitChamps(const QString& brut) {
    Champs c;
    // Trims only when an end is blank, so a usual text is scanned without a copy.
    const bool blancs = !brut.isEmpty() && (brut.front().isSpace() || brut.back().isSpace());
    const QString texte = blancs ? brut.trimmed() : brut;
    int n = 0, chiffres = 0;
    for (const QChar ch : texte) {
        if (ch == u':') {
            if (chiffres == 0 || ++n > 2) return c;
            chiffres = 0;
        } else if (ch >= u'0' && ch <= u'9') {
            // Nine digits at most keep each field below 10^9, which fits in int.
            if (++chiffres > 9) return c;
            c.v[n] = c.v[n] * 10 + (ch.unicode() - '0');
        } else {
            return c;
        }
    }
    // Needs at least one colon and a last field with digits: "12:" and "12" fail, while "1:5"
    // reads as 1 h 5 min. Hours are not bounded here.
    c.ok = chiffres > 0 && n >= 1 && c.v[1] <= 59 && c.v[2] <= 59;
    return c;
}
} // namespace

std::optional<int> LitHeure(const QString& texte) {
    const Champs c = LitChamps(texte);
    if (!c.ok || c.v[0] > 23) return std::nullopt;
    return c.v[0] * 3600 + c.v[1] * 60 + c.v[2];
}

std::optional<qint64> LitDuree(const QString& texte) {
    const Champs c = LitChamps(texte);
    if (!c.ok) return std::nullopt;
    return qint64(c.v[0]) * 3600 + c.v[1] * 60 + c.v[2];
}

QString RepProgramme() {
    // An unset or empty variable falls back to the home folder. The result of mkpath is not
    // checked, so the path is returned even when the folder could not be made.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    QString rep = base + "/Horavox";
    QDir().mkpath(rep);
    if (!rep.endsWith('/')) rep += '/';
    return rep;
}

QString RepEtat() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/state";
    QString rep = base + "/Horavox";
    QDir().mkpath(rep);
    if (!rep.endsWith('/')) rep += '/';
    return rep;
}
