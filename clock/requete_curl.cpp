// The module horavox_heure: the request to the time service with libcurl. It is loaded at
// the first setting of the clock, so that libcurl and the TLS libraries it brings are mapped
// only by a program that asks for the time.
#include "clock/requete_heure.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <mutex>

namespace {

struct Reception {
    bool entetesSeuls = false; // https: the Date field is all we came for
    ReponseHeure reponse;
    int statut = 0;        // of the reply whose headers are coming
    bool complete = false; // what we came for has arrived
};

// A line is complete at a line feed that follows some visible text (a daytime server
// starts its reply with a line feed).
bool LigneComplete(const QByteArray& b) {
    bool texte = false;
    for (char c : b) {
        if (c == '\n' && texte) return true;
        if (static_cast<unsigned char>(c) > ' ') texte = true;
    }
    return false;
}

size_t Ecrit(char* donnees, size_t taille, size_t n, void* p) {
    auto& r = *static_cast<Reception*>(p);
    if (r.entetesSeuls) return 0; // the headers have come: the body is not wanted
    QByteArray& corps = r.reponse.corps;
    const size_t total = taille * n;
    const qsizetype place = RequeteHeure::TailleMax - corps.size();
    corps.append(donnees, std::min<qsizetype>(place, static_cast<qsizetype>(total)));
    if (corps.size() >= RequeteHeure::TailleMax || LigneComplete(corps)) {
        r.complete = true;
        return 0; // ends the transfer: the rest is not wanted
    }
    return total;
}

// Each header line. A status line starts a new reply (an interim 1xx one may come first):
// only the Date fields of the last one count. The blank line after a final reply's
// headers ends an https transfer.
size_t Entete(char* donnees, size_t taille, size_t n, void* p) {
    auto& r = *static_cast<Reception*>(p);
    const size_t total = taille * n;
    const QByteArray ligne = QByteArray(donnees, qsizetype(total)).trimmed();
    if (ligne.startsWith("HTTP/")) {
        r.reponse.dates.clear();
        const QList<QByteArray> mots = ligne.split(' ');
        r.statut = mots.size() > 1 ? mots[1].toInt() : 0;
    } else if (ligne.isEmpty()) {
        if (r.entetesSeuls && (r.statut < 100 || r.statut >= 200)) {
            r.complete = true;
            return 0;
        }
    } else if (ligne.size() > 5 && ligne.first(5).toLower() == "date:") {
        if (r.reponse.dates.size() < 8) r.reponse.dates << ligne.mid(5).trimmed();
    }
    return total;
}

int Progression(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::stop_token*>(p)->stop_requested() ? 1 : 0;
}

class RequeteCurl : public RequeteHeure {
  public:
    RequeteCurl(DelaisRequete d, QByteArray autorites)
        : m_delais(d), m_autorites(std::move(autorites)) {
        static std::once_flag init;
        std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    ReponseHeure Demande(const QString& url, std::stop_token arret) override {
        CURL* c = curl_easy_init();
        if (!c) return {};
        Reception r;
        const QByteArray adresse = url.trimmed().toUtf8();
        r.entetesSeuls = adresse.toLower().startsWith("https://");
        curl_slist* entetes = curl_slist_append(nullptr, "Cache-Control: no-cache");
        entetes = curl_slist_append(entetes, "Pragma: no-cache");
        curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
        // Only http and https, for the request and for any redirect (none is followed).
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE, long(TailleMax) * 64);
        curl_easy_setopt(c, CURLOPT_USERAGENT, "Horavox");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes);
        // A daytime line comes from a body that must be a success; a Date field is the
        // server's whatever the status of its reply.
        curl_easy_setopt(c, CURLOPT_HTTP09_ALLOWED, r.entetesSeuls ? 0L : 1L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, r.entetesSeuls ? 0L : 1L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_delais.connexion.count()));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_delais.total.count()));
        if (!m_autorites.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, m_autorites.constData());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Ecrit);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Entete);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &r);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progression);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &arret);
        const auto debut = std::chrono::steady_clock::now();
        const CURLcode rc = curl_easy_perform(c);
        curl_off_t envoi = 0, reponse = 0;
        if (curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &envoi) == CURLE_OK &&
            curl_easy_getinfo(c, CURLINFO_STARTTRANSFER_TIME_T, &reponse) == CURLE_OK &&
            reponse >= envoi && reponse > 0)
            r.reponse.allerRetourMs = (reponse - envoi) / 1000;
        curl_easy_cleanup(c);
        curl_slist_free_all(entetes);
        // The times libcurl gives count from the start of the transfer.
        const qint64 duree = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - debut)
                                 .count();
        r.reponse.depuisMs = std::max<qint64>(0, duree - qint64(reponse)) / 1000;
        // A reply cut by a timeout or an error may be half a line: it is no reply.
        if (arret.stop_requested() || (rc != CURLE_OK && !r.complete)) return {};
        if (r.entetesSeuls) r.reponse.corps.clear();
        return r.reponse;
    }

  private:
    DelaisRequete m_delais;
    QByteArray m_autorites;
};

} // namespace

extern "C" Q_DECL_EXPORT int hv_version_interface() {
    return kVersionRequeteHeure;
}

extern "C" Q_DECL_EXPORT RequeteHeure* hv_cree_requete_heure(qint64 connexionMs, qint64 totalMs,
                                                             const char* autorites) {
    return new RequeteCurl(
        DelaisRequete{std::chrono::milliseconds(connexionMs), std::chrono::milliseconds(totalMs)},
        autorites ? QByteArray(autorites) : QByteArray());
}
