// Every modal question the program asks goes through this interface, so that tests can
// answer. The real one uses QMessageBox and the program's editors.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

struct ChoixImpression {
    int copies = 1;
    bool selection = false; // only the selected rows
};

class Dialogues {
  public:
    virtual ~Dialogues() = default;
    // Yes/No question with the question icon; true for Yes.
    virtual bool Question(const QString& texte, const QString& titre) = 0;
    // The same question, left open while the program goes on: `reponse` comes later, on the
    // user-interface thread, true for Yes (closing the box is No).
    virtual void QuestionSansAttente(const QString& texte, const QString& titre,
                                     std::function<void(bool)> reponse) = 0;
    // Warning icon, OK button.
    virtual void Avertissement(const QString& texte, const QString& titre) = 0;
    // No icon, OK button.
    virtual void Message(const QString& texte, const QString& titre) = 0;
    // Exclamation icon, OK button (the About box).
    virtual void Exclamation(const QString& texte, const QString& titre) = 0;

    // The editors: the value handed in, the value handed back, empty when cancelled.
    virtual QString FaitHeure(const QString& valeur) = 0;
    virtual QString FaitNombre(const QString& valeur) = 0;
    virtual QString Calendrier(const QString& dateDialogue) = 0; // "dd/MM/yyyy" both ways

    // File choosers: the path chosen, empty when cancelled.
    virtual QString OuvreFichierSon(const QString& dossier) = 0;
    virtual QString EnregistreFichierCsv(const QString& dossier) = 0;
    virtual QString EnregistreFichierPng(const QString& dossier) = 0;

    // Printing: the set-up dialog (false when cancelled) and the print dialog.
    virtual bool ConfigureImprimante(QPrinter& imprimante) = 0;
    virtual std::optional<ChoixImpression> Imprime(QPrinter& imprimante, bool aSelection) = 0;
};
