// The scanner's fixture (never compiled): one French text outside the translation system,
// on the line that says so, and French everywhere else it is allowed to be.
#include "fenetre « exemple ».h"

namespace {
const char* const kNoms[] = {QT_TRANSLATE_NOOP("Exemple", "Relevé du mois"), QT_TR_NOOP("Durée")};
}

void Exemple::Montre(int n) {
    // « Le budget est dépassé » : a comment is not a text.
    setWindowTitle(tr("ERREUR"));
    m_etiquette->setText(tr("Il reste %1 connexions à faire, "
                            "puis le mois se termine.")
                             .arg(n));
    m_bouton->setToolTip(QCoreApplication::translate("Exemple", "Le fichier \"horavox.ini\" "
                                                                "ne s'ouvre pas."));
    m_nom->setObjectName(QStringLiteral("Enregistrer"));
    m_autre->setText(QStringLiteral("Horavox: the file \"a.txt\" is read"));
    m_texte->setText(QString("Le forfait de données "
                             "est épuisé.")); // the one to report
    m_code->setText(QString::number(n) + u'é' + "%");
}
