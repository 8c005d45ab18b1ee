// Dialogs answered by the test: each answer is set beforehand, each call recorded.
#pragma once

#include "base/dialogues.h"

#include <QPrinter>
#include <QStringList>

// Answers come from the public fields below, so a test sets them before the code under test asks.
// Each call that is recorded appends "title|text" to its list, and the test reads that list
// afterward.
class FauxDialogues : public Dialogues {
  public:
    bool Question(const QString& texte, const QString& titre) override {
        questions << titre + '|' + texte;
        return reponseOui;
    }
    void Avertissement(const QString& texte, const QString& titre) override {
        avertissements << titre + '|' + texte;
    }
    // Message and Exclamation go into the same list as Avertissement but without their title, so a
    // test that counts warnings counts these too and cannot tell them apart by a "title|" prefix.
    void Message(const QString& texte, const QString&) override { avertissements << texte; }
    void Exclamation(const QString& texte, const QString&) override { avertissements << texte; }
    // These answer with an empty string and record nothing.
    QString FaitHeure(const QString&) override { return {}; }
    QString FaitNombre(const QString&) override { return {}; }
    QString Calendrier(const QString& dateDialogue) override {
        calendriers << dateDialogue;
        return dateChoisie;
    }
    QString OuvreFichierSon(const QString&) override { return {}; }
    QString EnregistreFichierCsv(const QString&) override { return fichierCsv; }
    QString EnregistreFichierPng(const QString&) override { return fichierPng; }
    bool ConfigureImprimante(QPrinter& imprimante) override {
        imprimanteConfiguree = &imprimante;
        return true;
    }
    // With no choix set, only the printer's address is recorded and nullopt is returned. Otherwise
    // the printer is switched to PDF output at fichierPdf, so the test can read what was printed.
    std::optional<ChoixImpression> Imprime(QPrinter& imprimante, bool) override {
        imprimanteUtilisee = &imprimante;
        if (!choix) return std::nullopt;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichierPdf);
        return choix;
    }

    bool reponseOui = true;
    QString dateChoisie;
    QString fichierCsv;
    QString fichierPng;
    QString fichierPdf;
    std::optional<ChoixImpression> choix;

    QStringList questions, avertissements, calendriers;
    // Addresses only, not owned: they are valid only while the caller's printers live.
    QPrinter* imprimanteConfiguree = nullptr;
    QPrinter* imprimanteUtilisee = nullptr;
};
