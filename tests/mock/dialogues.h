// The dialogs, answered by the test: every call is recorded in order, each answer is set
// beforehand.
#pragma once

#include "base/dialogues.h"

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class FauxDialogues : public Dialogues {
  public:
    struct Appel {
        QString quoi, texte, titre;
    };
    std::vector<Appel> appels;

    bool oui = true;               // the answer to every question
    bool retientQuestions = false; // questions without waiting stay open until Repond
    std::deque<std::function<void(bool)>> ouvertes;
    std::function<void(const QString&)> pendantQuestion; // what happens while one is open
    // What happens while an editor or the sound file chooser is open, given its kind.
    std::function<void(const QString&)> pendantEditeur;
    std::deque<QString> reponses; // handed back by the editors, in turn; none: cancelled
    QString fichierSon;           // the sound file chosen; empty: cancelled
    QString fichierCsv;           // the export file chosen; empty: cancelled
    QString fichierPng;           // the picture file chosen; empty: cancelled
    QString fichierPdf;           // where a print goes (PDF), when `choix` is set
    bool imprimanteAcceptee = true;
    std::optional<ChoixImpression> choix; // the print dialog's answer; none: cancelled
    QPrinter* imprimanteConfiguree = nullptr;
    QPrinter* imprimanteUtilisee = nullptr;

    // The texts of the calls of one kind ("Question", "Avertissement", "FaitNombre"…), as
    // "titre|texte" when `avecTitre`.
    QStringList Textes(const QString& quoi, bool avecTitre = false) const {
        QStringList t;
        for (const Appel& a : appels)
            if (a.quoi == quoi) t << (avecTitre ? a.titre + '|' + a.texte : a.texte);
        return t;
    }
    int Compte(const QString& quoi) const { return Textes(quoi).size(); }
    // Every message box in short form: "?question", "!titre:avertissement", plain texts.
    QStringList Vus() const {
        QStringList t;
        for (const Appel& a : appels) {
            if (a.quoi == "Question" || a.quoi == "QuestionSansAttente")
                t << '?' + a.texte;
            else if (a.quoi == "Avertissement")
                t << '!' + a.titre + ':' + a.texte;
            else if (a.quoi == "Message" || a.quoi == "Exclamation")
                t << a.texte;
        }
        return t;
    }
    // Every call, as "quoi|titre|texte": for messages of failed expectations.
    QString Tout() const {
        QStringList t;
        for (const Appel& a : appels)
            t << a.quoi + '|' + a.titre + '|' + a.texte;
        return t.join('\n');
    }

    bool Question(const QString& t, const QString& ti) override {
        appels.push_back({"Question", t, ti});
        if (pendantQuestion) pendantQuestion(t);
        return oui;
    }
    // Left open until the test answers (Repond) when `retientQuestions`; otherwise answered
    // at once with `oui`.
    void QuestionSansAttente(const QString& t, const QString& ti,
                             std::function<void(bool)> reponse) override {
        appels.push_back({"QuestionSansAttente", t, ti});
        if (retientQuestions)
            ouvertes.push_back(std::move(reponse));
        else
            reponse(oui);
    }
    // Answers the oldest question still open; false when none is.
    bool Repond(bool r) {
        if (ouvertes.empty()) return false;
        auto reponse = std::move(ouvertes.front());
        ouvertes.pop_front();
        reponse(r);
        return true;
    }
    void Avertissement(const QString& t, const QString& ti) override {
        appels.push_back({"Avertissement", t, ti});
    }
    void Message(const QString& t, const QString& ti) override {
        appels.push_back({"Message", t, ti});
    }
    void Exclamation(const QString& t, const QString& ti) override {
        appels.push_back({"Exclamation", t, ti});
    }
    QString FaitHeure(const QString& v) override { return Editeur("FaitHeure", v); }
    QString FaitNombre(const QString& v) override { return Editeur("FaitNombre", v); }
    QString Calendrier(const QString& v) override { return Editeur("Calendrier", v); }
    QString OuvreFichierSon(const QString& dossier) override {
        appels.push_back({"OuvreFichierSon", dossier, {}});
        if (pendantEditeur) pendantEditeur("OuvreFichierSon");
        return fichierSon;
    }
    QString EnregistreFichierCsv(const QString& dossier) override {
        appels.push_back({"EnregistreFichierCsv", dossier, {}});
        return fichierCsv;
    }
    QString EnregistreFichierPng(const QString& dossier) override {
        appels.push_back({"EnregistreFichierPng", dossier, {}});
        return fichierPng;
    }
    bool ConfigureImprimante(QPrinter& imprimante) override {
        appels.push_back({"ConfigureImprimante", {}, {}});
        imprimanteConfiguree = &imprimante;
        return imprimanteAcceptee;
    }
    std::optional<ChoixImpression> Imprime(QPrinter& imprimante, bool) override {
        appels.push_back({"Imprime", {}, {}});
        imprimanteUtilisee = &imprimante;
        if (!choix) return std::nullopt;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichierPdf);
        return choix;
    }

  private:
    QString Editeur(const char* quoi, const QString& v) {
        appels.push_back({quoi, v, {}});
        if (pendantEditeur) pendantEditeur(quoi);
        if (reponses.empty()) return {};
        const QString r = reponses.front();
        reponses.pop_front();
        return r;
    }
};
