// The real dialogs: message boxes owned by the main window, the program's editors, the
// file choosers and the printer dialogs.
#pragma once

#include "base/dialogues.h"

#include <QPointer>
#include <QWidget>

class DialoguesQt : public Dialogues {
  public:
    explicit DialoguesQt(QWidget* parent = nullptr) : m_parent(parent) {}
    // The window that owns the boxes (not an ownership of this object).
    void setParent(QWidget* parent) { m_parent = parent; }

    bool Question(const QString& texte, const QString& titre) override;
    void QuestionSansAttente(const QString& texte, const QString& titre,
                             std::function<void(bool)> reponse) override;
    void Avertissement(const QString& texte, const QString& titre) override;
    void Message(const QString& texte, const QString& titre) override;
    void Exclamation(const QString& texte, const QString& titre) override;

    QString FaitHeure(const QString& valeur) override;
    QString FaitNombre(const QString& valeur) override;
    QString Calendrier(const QString& dateDialogue) override;

    QString OuvreFichierSon(const QString& dossier) override;
    QString EnregistreFichierCsv(const QString& dossier) override;
    QString EnregistreFichierPng(const QString& dossier) override;

    bool ConfigureImprimante(QPrinter& imprimante) override;
    std::optional<ChoixImpression> Imprime(QPrinter& imprimante, bool aSelection) override;

  private:
    QPointer<QWidget> m_parent;
};
