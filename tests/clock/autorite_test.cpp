/*
 * Builds a throwaway certificate authority with OpenSSL, signs server certificates with it, and
 * serves one of them over TLS on a ServeurTest connection. Fait makes a fresh P-256 key and an
 * unsigned certificate with a serial, a validity window and names; the caller then adds extensions
 * with Extension and signs last, because a signature covers only what was set before it. Tls turns
 * a certificate and a reply into a Conduite that does the handshake, reads one HTTP header block
 * and writes the reply.
 */
#include "autorite_test.h"

#include <csignal>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/socket.h>

// Frees its key and certificate together; both free calls accept null, so a half-built one is
// freed too.
struct CertificatTest {
    EVP_PKEY* cle = nullptr;
    X509* certificat = nullptr;
    ~CertificatTest() {
        X509_free(certificat);
        EVP_PKEY_free(cle);
    }
};

namespace {

void Extension(X509* x, X509* emetteur, int nid, const char* valeur) {
    X509V3_CTX ctx;
    // Giving both issuer and subject lets "hash" and "keyid" values be derived from their keys.
    X509V3_set_ctx(&ctx, emetteur, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valeur);
    if (!e || !X509_add_ext(x, e, -1)) throw std::runtime_error("extension de certificat");
    X509_EXTENSION_free(e);
}

// A new key and a certificate for it, signed by `emetteur` (itself when null).
std::unique_ptr<CertificatTest> Fait(const char* nom, const CertificatTest* emetteur, long debut,
                                     long fin) {
    // A counter shared by every certificate the process makes, so each serial differs.
    static long serie = 1;
    auto c = std::make_unique<CertificatTest>();
    c->cle = EVP_EC_gen("P-256");
    c->certificat = X509_new();
    X509* x = c->certificat;
    if (!c->cle || !x) throw std::runtime_error("clé de test");
    // Version value 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serie++);
    // Both bounds are seconds relative to now; a negative start makes the certificate already
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(x), debut);
    X509_gmtime_adj(X509_getm_notAfter(x), fin);
    X509_set_pubkey(x, c->cle);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(nom), -1, -1, 0);
    // The issuer is only named here; the signature is added by the caller once the extensions are
    // in.
    X509* signataire = emetteur ? emetteur->certificat : x;
    X509_set_issuer_name(x, X509_get_subject_name(signataire));
    return c;
}

} // namespace

AutoriteTest::AutoriteTest(const char* nom) {
    // Valid from a day ago to ten days ahead.
    m_ca = Fait(nom, nullptr, -86400, 10 * 86400);
    X509* x = m_ca->certificat;
    Extension(x, x, NID_basic_constraints, "critical,CA:TRUE");
    Extension(x, x, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be set before any Signe, whose authority key identifier "keyid" reads it.
    Extension(x, x, NID_subject_key_identifier, "hash");
    if (!X509_sign(x, m_ca->cle, EVP_sha256())) throw std::runtime_error("autorité de test");
}

AutoriteTest::~AutoriteTest() = default;

std::shared_ptr<CertificatTest> AutoriteTest::Signe(const char* san, long debut, long fin) const {
    std::shared_ptr<CertificatTest> c = Fait("serveur d'heure de test", m_ca.get(), debut, fin);
    X509* x = c->certificat;
    Extension(x, m_ca->certificat, NID_basic_constraints, "CA:FALSE");
    Extension(x, m_ca->certificat, NID_subject_alt_name, san);
    Extension(x, m_ca->certificat, NID_ext_key_usage, "serverAuth");
    Extension(x, m_ca->certificat, NID_authority_key_identifier, "keyid");
    if (!X509_sign(x, m_ca->cle, EVP_sha256())) throw std::runtime_error("certificat de test");
    return c;
}

bool AutoriteTest::Ecrit(const QString& chemin) const {
    // fclose runs whenever the file opened, and a write or close failure both give false.
    FILE* f = fopen(chemin.toLocal8Bit().constData(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, m_ca->certificat) == 1;
    return fclose(f) == 0 && ok;
}

ServeurTest::Conduite Tls(std::shared_ptr<CertificatTest> certificat, QByteArray reponse) {
    return Tls(std::move(certificat), [reponse] { return reponse; });
}

ServeurTest::Conduite Tls(std::shared_ptr<CertificatTest> certificat,
                          std::function<QByteArray()> fabrique) {
    // A client that refuses the certificate closes the connection as the server writes.
    signal(SIGPIPE, SIG_IGN);
    return [certificat, fabrique](ServeurTest& s, int fd) {
        timeval delai{10, 0}; // a client that gives up never holds the server
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        SSL* ssl = nullptr;
        // Any failing step skips straight to cleanup; ssl stays null if SSL_new was never reached.
        if (ctx && SSL_CTX_use_certificate(ctx, certificat->certificat) == 1 &&
            SSL_CTX_use_PrivateKey(ctx, certificat->cle) == 1 && (ssl = SSL_new(ctx)) &&
            SSL_set_fd(ssl, fd) == 1 && SSL_accept(ssl) == 1) {
            QByteArray requete;
            char tampon[1024];
            // Stops at the end of the headers or after 64 KiB; any request body is left unread.
            while (!requete.contains("\r\n\r\n") && requete.size() < 65536) {
                const int n = SSL_read(ssl, tampon, sizeof tampon);
                if (n <= 0) break;
                requete.append(tampon, n);
            }
            if (requete.contains("\r\n\r\n")) {
                // Built only once a full header block has arrived, so the reply reflects the state
                // at that moment.
                const QByteArray reponse = fabrique();
                SSL_write(ssl, reponse.constData(), int(reponse.size()));
                SSL_shutdown(ssl);
            }
        }
        // Empties this thread's OpenSSL error queue so a refused handshake does not show up in
        // later OpenSSL calls.
        ERR_clear_error();
        SSL_free(ssl);
        SSL_CTX_free(ctx);
        (void)s;
    };
}
