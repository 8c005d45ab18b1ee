#include "base/generale.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {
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
    const qint64 s = n % 60; // takes the sign of n
    qint64 m = static_cast<qint64>(std::floor(n / 60.0));
    qint64 h = 0;
    if (m > 59) {
        h = m / 60;
        m = m % 60;
    }
    auto deux = [](qint64 v) { return ("00" + QString::number(v)).right(2); };
    return deux(h) + ':' + deux(m) + ':' + deux(s);
}

QString SeparateurDecimal() {
    return QLocale::system().toString(0.5, 'f', 1).mid(1, 1);
}

namespace {
QString& Sep() {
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
    // Halfway cents round away from zero, on the decimal value the user sees.
    const double centimes = std::round(valeur * 100.0);
    QString t = QString::number(std::abs(centimes) / 100.0, 'f', 2);
    if (centimes < 0) t.prepend('-');
    t.replace('.', sep);
    return t;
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
std::optional<QList<int>> Champs(const QString& texte) {
    const QStringList parts = texte.trimmed().split(':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    QList<int> v;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 9) return std::nullopt;
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
        v.append(p.toInt());
    }
    if (v.size() == 2) v.append(0);
    if (v[1] > 59 || v[2] > 59) return std::nullopt;
    return v;
}
} // namespace

std::optional<int> LitHeure(const QString& texte) {
    const auto v = Champs(texte);
    if (!v || (*v)[0] > 23) return std::nullopt;
    return (*v)[0] * 3600 + (*v)[1] * 60 + (*v)[2];
}

std::optional<qint64> LitDuree(const QString& texte) {
    const auto v = Champs(texte);
    if (!v) return std::nullopt;
    return qint64((*v)[0]) * 3600 + (*v)[1] * 60 + (*v)[2];
}

#include <QDir>

QString RepProgramme() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    QString rep = base + "/Horavox";
    QDir().mkpath(rep);
    if (!rep.endsWith('/')) rep += '/';
    return rep;
}
