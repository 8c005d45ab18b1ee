/*
 * Implements Dialogues with Qt widgets, each parented to the window held in m_parent. Blocking
 * message boxes go through Boite, which runs exec and returns the button pressed.
 * QuestionSansAttente instead shows a non-modal box and hands its answer to a callback. Editors
 * are opened through Edite, and the file choosers and printer dialogs wrap their Qt counterparts.
 * Imprime returns the number of copies and whether to print the selection.
 */
#include "ui/dialogues_qt.h"

#include "settings/editeurs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// A bare holder for tr(), so the strings here are translated under the DialoguesQt context without
// a QObject.
struct Texte {
    Q_DECLARE_TR_FUNCTIONS(DialoguesQt)
};

// Yes answers Enter, and No answers Escape and the close button, so leaving the box counts as no.
void OuiNon(QMessageBox& boite) {
    boite.addButton(QMessageBox::Yes)->setText(Texte::tr("&Oui"));
    boite.addButton(QMessageBox::No)->setText(Texte::tr("&Non"));
    boite.setDefaultButton(QMessageBox::Yes);
    boite.setEscapeButton(QMessageBox::No);
}

// exec returns the standard button code of the button pressed, which Question compares with
// QMessageBox::Yes.
int Boite(QWidget* parent, QMessageBox::Icon icone, const QString& texte, const QString& titre,
          bool ouiNon) {
    QMessageBox boite(icone, titre, texte, QMessageBox::NoButton, parent);
    if (ouiNon)
        OuiNon(boite);
    else
        boite.addButton(QMessageBox::Ok)->setText(Texte::tr("OK"));
    return boite.exec();
}

// Editeur must take (value, parent) and offer exec and Valeur; exec's result is ignored and Valeur
// is read whatever the user did.
template <class Editeur> QString Edite(QWidget* parent, const QString& valeur) {
    Editeur e(valeur, parent);
    e.exec();
    return e.Valeur();
}

} // namespace

bool DialoguesQt::Question(const QString& texte, const QString& titre) {
    return Boite(m_parent, QMessageBox::Question, texte, titre, true) == QMessageBox::Yes;
}

// Returns at once. The box deletes itself when closed, and the callback gets true only when Yes
// was the button clicked.
void DialoguesQt::QuestionSansAttente(const QString& texte, const QString& titre,
                                      std::function<void(bool)> reponse) {
    auto* boite =
        new QMessageBox(QMessageBox::Question, titre, texte, QMessageBox::NoButton, m_parent);
    OuiNon(*boite);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->setWindowModality(Qt::NonModal);
    // Using the box as the connection's context ties the lambda, and the moved-in callback, to the
    // box's lifetime.
    QObject::connect(boite, &QMessageBox::finished, boite,
                     [boite, reponse = std::move(reponse)](int) {
                         reponse(boite->clickedButton() == boite->button(QMessageBox::Yes));
                     });
    boite->show();
}

void DialoguesQt::Avertissement(const QString& texte, const QString& titre) {
    Boite(m_parent, QMessageBox::Warning, texte, titre, false);
}

void DialoguesQt::Message(const QString& texte, const QString& titre) {
    Boite(m_parent, QMessageBox::NoIcon, texte, titre, false);
}

// Shows the same warning-icon box as Avertissement.
void DialoguesQt::Exclamation(const QString& texte, const QString& titre) {
    Boite(m_parent, QMessageBox::Warning, texte, titre, false);
}

QString DialoguesQt::FaitHeure(const QString& valeur) {
    return Edite<::FaitHeure>(m_parent, valeur);
}
QString DialoguesQt::FaitNombre(const QString& valeur) {
    return Edite<::FaitNombre>(m_parent, valeur);
}
QString DialoguesQt::Calendrier(const QString& dateDialogue) {
    return Edite<::Calendrier>(m_parent, dateDialogue);
}

// Like the other choosers, returns an empty string when the user cancels.
QString DialoguesQt::OuvreFichierSon(const QString& dossier) {
    return QFileDialog::getOpenFileName(m_parent, Texte::tr("Son du compteur"), dossier,
                                        Texte::tr("Fichiers sons (*.wav)"));
}

QString DialoguesQt::EnregistreFichierCsv(const QString& dossier) {
    return QFileDialog::getSaveFileName(m_parent, Texte::tr("Exporter la liste"), dossier,
                                        Texte::tr("Fichiers CSV (*.csv)"));
}

QString DialoguesQt::EnregistreFichierPng(const QString& dossier) {
    return QFileDialog::getSaveFileName(m_parent, Texte::tr("Enregistrer l'image"), dossier,
                                        Texte::tr("Images PNG (*.png)"));
}

bool DialoguesQt::ConfigureImprimante(QPrinter& imprimante) {
    QPageSetupDialog d(&imprimante, m_parent);
    d.setWindowTitle(Texte::tr("Configurer l'imprimante"));
    return d.exec() == QDialog::Accepted;
}

std::optional<ChoixImpression> DialoguesQt::Imprime(QPrinter& imprimante, bool aSelection) {
    QPrintDialog d(&imprimante, m_parent);
    d.setWindowTitle(Texte::tr("Imprimer"));
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (aSelection) options |= QAbstractPrintDialog::PrintSelection;
    d.setOptions(options);
    // Each call starts from "all pages", so an earlier choice of the selection does not carry
    // over.
    d.setPrintRange(QAbstractPrintDialog::AllPages);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    ChoixImpression choix;
    // The program prints its copies itself, one after the other.
    choix.copies = std::max(1, imprimante.copyCount());
    // Copies are read, then reset to 1 on the printer, so the driver does not repeat each of the
    // program's own copies; max keeps the count at least 1.
    imprimante.setCopyCount(1);
    choix.selection = d.printRange() == QAbstractPrintDialog::Selection;
    return choix;
}
