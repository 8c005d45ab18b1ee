// Small TCP servers on 127.0.0.1 that play a time service, each connection handled by a
// behaviour run on the server's own thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class ServeurTest {
  public:
    // `fd` is the accepted connection; `arret` becomes readable when the server stops.
    using Conduite = std::function<void(ServeurTest& s, int fd)>;

    explicit ServeurTest(Conduite conduite);
    ~ServeurTest();

    QString Url() const;
    int Port() const { return m_port; }
    QByteArray Requete() const; // what the last client sent, when the behaviour read it
    int Connexions() const { return m_connexions; }

    // Helpers for behaviours.
    QByteArray LitRequete(int fd); // up to the blank line that ends the headers
    bool Attend(int fd, int ms);   // false once the server stops
    static bool Envoie(int fd, const QByteArray& octets);

    // Behaviours.
    static Conduite EnvoieEtFerme(QByteArray octets); // a plain daytime server
    static Conduite Http(QByteArray corps);           // a web server, status 200
    static Conduite HttpStatut(QByteArray statut, QByteArray corps);
    static Conduite Bloque(); // reads the request, answers never
    static Conduite EnvoieSansFin(QByteArray debut, qsizetype total); // a flood

    // A port on which nothing listens: connections are refused.
    static int PortFerme();

  private:
    void Boucle();

    Conduite m_conduite;
    int m_ecoute = -1;
    int m_arret[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_connexions{0};
    mutable std::mutex m_mutex;
    QByteArray m_requete;
    std::thread m_fil;
};
