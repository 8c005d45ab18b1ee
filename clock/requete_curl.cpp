// The module horavox_heure: the request to the time service with libcurl. It is loaded at
// the first setting of the clock, so that libcurl and the TLS libraries it brings are mapped
// only by a program that asks for the time.
#include "clock/requete_heure.h"

#include <QtGlobal>
#include <curl/curl.h>
#include <mutex>

namespace {

struct Reception {
    QByteArray octets;
    bool complete = false; // a whole line or TailleMax bytes: what we came for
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
    const size_t total = taille * n;
    const qsizetype place = RequeteHeure::TailleMax - r.octets.size();
    r.octets.append(donnees, std::min<qsizetype>(place, static_cast<qsizetype>(total)));
    if (r.octets.size() >= RequeteHeure::TailleMax || LigneComplete(r.octets)) {
        r.complete = true;
        return 0; // ends the transfer: the rest is not wanted
    }
    return total;
}

int Progression(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::stop_token*>(p)->stop_requested() ? 1 : 0;
}

class RequeteCurl : public RequeteHeure {
  public:
    explicit RequeteCurl(DelaisRequete d) : m_delais(d) {
        static std::once_flag init;
        std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    QByteArray Demande(const QString& url, std::stop_token arret) override {
        CURL* c = curl_easy_init();
        if (!c) return {};
        Reception r;
        const QByteArray adresse = url.trimmed().toUtf8();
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
        curl_easy_setopt(c, CURLOPT_HTTP09_ALLOWED, 1L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_delais.connexion.count()));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_delais.total.count()));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Ecrit);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progression);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &arret);
        const CURLcode rc = curl_easy_perform(c);
        curl_easy_cleanup(c);
        curl_slist_free_all(entetes);
        // A reply cut by a timeout or an error may be half a line: it is no reply.
        if (arret.stop_requested() || (rc != CURLE_OK && !r.complete)) return {};
        return r.octets;
    }

  private:
    DelaisRequete m_delais;
};

} // namespace

extern "C" Q_DECL_EXPORT int hv_version_interface() {
    return kVersionRequeteHeure;
}

extern "C" Q_DECL_EXPORT RequeteHeure* hv_cree_requete_heure(qint64 connexionMs, qint64 totalMs) {
    return new RequeteCurl(
        DelaisRequete{std::chrono::milliseconds(connexionMs), std::chrono::milliseconds(totalMs)});
}
