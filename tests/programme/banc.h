// The whole program on the fakes of its seams, driven second by second by a fake clock and
// link: what the program and window tests start from.
#pragma once

#include "mock/dialogues.h"
#include "mock/horloge.h"
#include "mock/mise_en_veille.h"
#include "mock/notifications.h"
#include "mock/reveil.h"
#include "mock/sonde.h"
#include "mock/sortie_audio.h"
#include "mock/temps_internet.h"
#include "ui/programme.h"

#include <memory>

struct BancProgramme {
    HorlogeFausse horloge;
    SondeFausse sonde;
    ReveilFaux reveil;
    FausseSortie audio{true};
    RequeteFausse requete;
    RegleurFaux regleur;
    FauxDialogues dialogues;
    NotificationsFausses notifications;
    MiseEnVeilleFausse veille;
    Notifications* bureau = nullptr; // the notifications used instead of the fake
    std::unique_ptr<Programme> p;

    // A new program on `magasin`, started; `etat`: its journal's folder (empty: the user's).
    void Lance(Magasin& magasin, const QString& historique, const QString& etat = {}) {
        p = std::make_unique<Programme>(Parties{horloge, sonde, audio, requete, regleur, &dialogues,
                                                &reveil, bureau ? bureau : &notifications, nullptr,
                                                &veille},
                                        magasin, historique, etat);
        p->Demarre();
    }
    // `n` seconds, the link up or down, one tick each.
    void Secondes(int n, bool lien) {
        sonde.r.connecte = lien;
        for (int i = 0; i < n; ++i) {
            horloge.t = horloge.t.addSecs(1);
            p->TickConnexion();
        }
    }
};
