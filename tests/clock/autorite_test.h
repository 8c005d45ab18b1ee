// A certificate authority made by the test, the certificates it signs, and a TLS server on
// loopback that answers with one of them. Nothing of the machine's own trust is touched.
#pragma once

#include "serveur_test.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct CertificatTest; // a key and its certificate

class AutoriteTest {
  public:
    explicit AutoriteTest(const char* nom);
    ~AutoriteTest();
    AutoriteTest(const AutoriteTest&) = delete;
    AutoriteTest& operator=(const AutoriteTest&) = delete;

    // A server certificate for the names of `san` ("DNS:localhost,IP:127.0.0.1"), valid
    // from `debut` to `fin` seconds from now.
    std::shared_ptr<CertificatTest> Signe(const char* san, long debut = -3600,
                                          long fin = 86400) const;
    // The authority's certificate in PEM, written to `chemin`.
    bool Ecrit(const QString& chemin) const;

  private:
    std::unique_ptr<CertificatTest> m_ca;
};

// A behaviour of ServeurTest that does the TLS handshake with `certificat`, reads the
// request and sends `reponse` (whole HTTP headers and body, as given).
ServeurTest::Conduite Tls(std::shared_ptr<CertificatTest> certificat, QByteArray reponse);
// The same, the reply made by `reponse` once the request is read, just before it is sent.
ServeurTest::Conduite Tls(std::shared_ptr<CertificatTest> certificat,
                          std::function<QByteArray()> reponse);
