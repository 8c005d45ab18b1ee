// The main window over a settings file of its own and the icon's menu that shows it, with
// the fakes of their seams: what the menu and notification area tests start from.
#pragma once

#include "core/etat.h"
#include "core/etat_comptage.h"
#include "outils.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "voice/file_sons.h"

#include <QTemporaryDir>

struct FenetreEtMenu {
    QTemporaryDir dir;
    Magasin m{dir.path() + "/Horavox.ini"};
    Reglages r;
    EtatComptage c;
    EtatConnexion e;
    FauxDialogues d;
    FausseSortie sortie{true};
    FileSons sons{sortie};
    HorlogeFausse horloge;
    Horavox f{r, c, e, m, d, sons, horloge, dir.path()};
    MenuIcone menu{[this](int page) { f.AffichePage(page); }, e, d};

    FenetreEtMenu() {
        f.Recharge();
        f.MarqueModifie(false);
    }
};
