// The request to the time service: one GET whose reply is at most 1024 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <stop_token>

class RequeteHeure {
  public:
    static constexpr qsizetype TailleMax = 1024;

    virtual ~RequeteHeure() = default;
    // Blocks until the reply has come, the service has failed or `arret` is requested;
    // so it is run off the user-interface thread. Returns the first bytes of the reply
    // (at most TailleMax), empty when nothing usable arrived.
    virtual QByteArray Demande(const QString& url, std::stop_token arret) = 0;
};

struct DelaisRequete {
    std::chrono::milliseconds connexion{15000};
    std::chrono::milliseconds total{30000};
};

// The module horavox_heure's entry (requete_curl.cpp): a new request with these delays in
// milliseconds. The module exports `hv_version_interface` (base/module.h) returning
// kVersionRequeteHeure: raise it whenever RequeteHeure or the entry changes.
using CreeRequeteModule = RequeteHeure* (*)(qint64 connexionMs, qint64 totalMs);
inline constexpr char kCreeRequeteHeure[] = "hv_cree_requete_heure";
inline constexpr int kVersionRequeteHeure = 1;

// libcurl: agent "Horavox", no cache, HTTP/0.9 accepted so that a plain daytime server
// answers as well as an HTTP one. The transfer stops at the first complete line or at
// TailleMax bytes: a daytime line is read as soon as it has arrived.
std::unique_ptr<RequeteHeure> CreeRequeteHeure(DelaisRequete delais = {});
