<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>Bilan</name>
    <message>
        <source>%1 connexion   Reçus : %2   Envoyés : %3</source>
        <translation>%1 connection   Received: %2   Sent: %3</translation>
    </message>
    <message>
        <source>%1 connexions   Reçus : %2   Envoyés : %3</source>
        <translation>%1 connections   Received: %2   Sent: %3</translation>
    </message>
    <message>
        <source>Bilan par jour du %1 au %2</source>
        <translation>Summary by day from %1 to %2</translation>
    </message>
    <message>
        <source>Volume par jour du %1 au %2</source>
        <translation>Volume by day from %1 to %2</translation>
    </message>
    <message>
        <source>Bilan par mois de %1 à %2</source>
        <translation>Summary by month from %1 to %2</translation>
    </message>
    <message>
        <source>Volume par mois de %1 à %2</source>
        <translation>Volume by month from %1 to %2</translation>
    </message>
    <message>
        <source>%1 connexion   Temps : %2   Prix : %3</source>
        <translation>%1 connection   Time: %2   Price: %3</translation>
    </message>
    <message>
        <source>%1 connexions   Temps : %2   Prix : %3</source>
        <translation>%1 connections   Time: %2   Price: %3</translation>
    </message>
</context>
<context>
    <name>Budget</name>
    <message>
        <source>À ce rythme, le budget du mois sera dépassé.</source>
        <translation>At this rate, the monthly budget will be exceeded.</translation>
    </message>
    <message>
        <source>À ce rythme, le budget du mois sera dépassé le %1.</source>
        <translation>At this rate, the monthly budget will be exceeded on the %1.</translation>
    </message>
    <message>
        <source>Le budget mensuel est dépassé : %1 sur %2.</source>
        <translation>Monthly budget exceeded: %1 of %2.</translation>
    </message>
    <message>
        <source>80&#xa0;% du budget mensuel est dépensé : %1 sur %2.</source>
        <translation>80% of the monthly budget spent: %1 of %2.</translation>
    </message>
</context>
<context>
    <name>Calendrier</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Jours du mois</source>
        <translation>Days of the month</translation>
    </message>
</context>
<context>
    <name>CompteurVolume</name>
    <message>
        <source>Horavox : les compteurs de l&apos;interface ont sauté de %1 octets reçus et %2 octets envoyés en %3 ms, plus que le lien ne peut porter : ce saut n&apos;est pas compté.</source>
        <translation>Horavox: the interface&apos;s counters jumped by %1 bytes received and %2 bytes sent in %3 ms, more than the link can carry: this jump is not counted.</translation>
    </message>
</context>
<context>
    <name>DemandeBilan</name>
    <message>
        <source>Le bilan ne peut pas s&apos;afficher : le module %1 ne se charge pas.%2</source>
        <translation>The summary cannot be shown: the module %1 does not load.%2</translation>
    </message>
    <message>
        <source>Bilan</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>Demarrage</name>
    <message>
        <source>Horavox : %1
</source>
        <translation>Horavox: %1
</translation>
    </message>
    <message>
        <source>Horavox : aucune session graphique n&apos;est ouverte (ni DISPLAY ni WAYLAND_DISPLAY). Lancez Horavox depuis votre bureau.
</source>
        <translation>Horavox: no graphical session is open (neither DISPLAY nor WAYLAND_DISPLAY). Start Horavox from your desktop.
</translation>
    </message>
    <message>
        <source>Application deja activée.</source>
        <translation>Horavox is already running.</translation>
    </message>
</context>
<context>
    <name>DialoguesQt</name>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Son du compteur</source>
        <translation>Meter sound</translation>
    </message>
    <message>
        <source>Fichiers sons (*.wav)</source>
        <translation>Sound files (*.wav)</translation>
    </message>
    <message>
        <source>Exporter la liste</source>
        <translation>Export the list</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>Images PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Configurer l&apos;imprimante</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>Editeur</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Estimation</name>
    <message>
        <source>Forfait de données : %1 sur %2</source>
        <translation>Data allowance: %1 of %2</translation>
    </message>
    <message>
        <source> (prévu %1)</source>
        <translation> (forecast %1)</translation>
    </message>
    <message>
        <source>À ce rythme, le forfait sera épuisé le %1.</source>
        <translation>At this rate, the allowance will run out on %1.</translation>
    </message>
    <message>
        <source>Ce mois : %1</source>
        <translation>This month: %1</translation>
    </message>
</context>
<context>
    <name>ExportCsv</name>
    <message>
        <source>Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)</source>
        <translation>Date;Start;End;Duration;Price;Received (bytes);Sent (bytes)</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>FaitHeure</name>
    <message>
        <source>Réglage de l&apos;heure</source>
        <translation>Time setting</translation>
    </message>
    <message>
        <source>Heures</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Secondes</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Seconds</translation>
    </message>
</context>
<context>
    <name>FaitNombre</name>
    <message>
        <source>Nombre</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Partie entière</source>
        <translation>Whole part</translation>
    </message>
    <message>
        <source>Décimales</source>
        <translation>Decimals</translation>
    </message>
</context>
<context>
    <name>FenetreBilan</name>
    <message>
        <source>Prix (%1)</source>
        <translation>Price (%1)</translation>
    </message>
    <message>
        <source>Temps (min)</source>
        <translation>Time (min)</translation>
    </message>
    <message>
        <source>Temps (h)</source>
        <translation>Time (h)</translation>
    </message>
    <message>
        <source>Prévu à ce rythme</source>
        <translation>Expected at this rate</translation>
    </message>
    <message>
        <source>Reçus</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Envoyés</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Volume (%1)</source>
        <translation>Volume (%1)</translation>
    </message>
    <message>
        <source>Bilan des connexions</source>
        <translation>Connections summary</translation>
    </message>
    <message>
        <source>E&amp;nregistrer l&apos;image...</source>
        <translation>&amp;Save the picture...</translation>
    </message>
    <message>
        <source>&amp;Configurer l&apos;imprimante...</source>
        <translation>Printer se&amp;tup...</translation>
    </message>
    <message>
        <source>I&amp;mprimer...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Prix et temps</source>
        <translation>Price and time</translation>
    </message>
    <message>
        <source>Volume reçu et envoyé</source>
        <translation>Volume received and sent</translation>
    </message>
    <message>
        <source>Aucun volume n&apos;est connu pour ces connexions</source>
        <translation>No volume is known for these connections</translation>
    </message>
    <message>
        <source>&amp;Afficher :</source>
        <translation>Sho&amp;w:</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer l&apos;image « %1 » : %2.</source>
        <translation>The picture “%1” could not be saved: %2.</translation>
    </message>
    <message>
        <source>Bilan</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer : l&apos;imprimante choisie ne répond pas.</source>
        <translation>Printing could not start: the chosen printer does not answer.</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>Fenetres</name>
    <message>
        <source>La page est verrouillée pendant une connexion : la modification n&apos;a pas été prise en compte.</source>
        <translation>The page is locked during a connection: the change was not taken into account.</translation>
    </message>
</context>
<context>
    <name>Feries</name>
    <message>
        <source>Nouvel an</source>
        <translation>New Year&apos;s Day</translation>
    </message>
    <message>
        <source>Pâques</source>
        <translation>Easter Monday</translation>
    </message>
    <message>
        <source>Fête du travail</source>
        <translation>Labour Day</translation>
    </message>
    <message>
        <source>Victoire 1945</source>
        <translation>Victory in Europe Day</translation>
    </message>
    <message>
        <source>Ascension</source>
        <translation>Ascension Day</translation>
    </message>
    <message>
        <source>Pentecote</source>
        <translation>Whit Monday</translation>
    </message>
    <message>
        <source>Fête Nationale</source>
        <translation>Bastille Day</translation>
    </message>
    <message>
        <source>Assomption</source>
        <translation>Assumption Day</translation>
    </message>
    <message>
        <source>Toussaint</source>
        <translation>All Saints&apos; Day</translation>
    </message>
    <message>
        <source>Armistice 1918</source>
        <translation>Armistice Day</translation>
    </message>
    <message>
        <source>Noël</source>
        <translation>Christmas Day</translation>
    </message>
</context>
<context>
    <name>Fichiers</name>
    <message>
        <source>le dossier « %1 » n&apos;existe pas</source>
        <translation>the folder “%1” does not exist</translation>
    </message>
    <message>
        <source>le dossier « %1 » est inaccessible (%2)</source>
        <translation>the folder “%1” cannot be reached (%2)</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un dossier</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>il est en lecture seule</source>
        <translation>it is read-only</translation>
    </message>
    <message>
        <source>le fichier temporaire « %1 » ne peut pas être créé (%2)</source>
        <translation>the temporary file “%1” cannot be created (%2)</translation>
    </message>
    <message>
        <source>il ne peut pas être remplacé par « %1 » (%2)</source>
        <translation>it cannot be replaced by “%1” (%2)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier « %1 » : %2.</source>
        <translation>Cannot write the file “%1”: %2.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un fichier ordinaire</source>
        <translation>“%1” is not a regular file</translation>
    </message>
    <message>
        <source>« %1 » : %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>« %1 » fait %2 octets, bien plus qu&apos;il ne devrait</source>
        <translation>“%1” is %2 bytes long, far more than it should be</translation>
    </message>
    <message>
        <source>%1 : %2.</source>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>Generale</name>
    <message>
        <source>%1 octets</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>1 octet</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>0 octet</source>
        <translation>0 bytes</translation>
    </message>
    <message>
        <source>ko</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>GB</translation>
    </message>
</context>
<context>
    <name>Historique</name>
    <message>
        <source>%1 (%2) ; le fichier n&apos;a pas pu être mis de côté (%3).</source>
        <translation>%1 (%2); the file could not be set aside (%3).</translation>
    </message>
    <message>
        <source>%1 (%2) : le fichier a été mis de côté sous « %3 ».</source>
        <translation>%1 (%2): the file has been set aside as “%3”.</translation>
    </message>
    <message>
        <source>Les connexions en attente d&apos;enregistrement dans l&apos;historique ne peuvent pas être lues</source>
        <translation>The connections waiting to be written to the history cannot be read</translation>
    </message>
    <message>
        <source>Les volumes des connexions en attente d&apos;enregistrement ne peuvent pas être lus</source>
        <translation>The volumes of the connections waiting to be written cannot be read</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir l&apos;historique : %1.</source>
        <translation>Cannot open the history: %1.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans l&apos;historique %1</source>
        <translation>Cannot write to the history %1</translation>
    </message>
    <message>
        <source>Impossible de lire l&apos;historique « %1 » : %2. L&apos;historique n&apos;a pas été modifié.</source>
        <translation>Cannot read the history “%1”: %2. The history has not been changed.</translation>
    </message>
    <message>
        <source>%1 L&apos;historique n&apos;a pas été modifié.</source>
        <translation>%1 The history has not been changed.</translation>
    </message>
    <message>
        <source>Impossible de lire l&apos;historique : %1. Rien n&apos;a été supprimé.</source>
        <translation>Cannot read the history: %1. Nothing has been deleted.</translation>
    </message>
    <message>
        <source>Impossible de lire l&apos;historique « %1 » : %2. Rien n&apos;a été supprimé.</source>
        <translation>Cannot read the history “%1”: %2. Nothing has been deleted.</translation>
    </message>
    <message>
        <source>L&apos;historique « %1 » ne peut pas être lu (%2).</source>
        <translation>The history “%1” cannot be read (%2).</translation>
    </message>
    <message>
        <source>L&apos;historique « %1 » se termine par un enregistrement incomplet de %2 octets ; il n&apos;est pas affiché.</source>
        <translation>The history “%1” ends with an incomplete record of %2 bytes; it is not shown.</translation>
    </message>
    <message>
        <source>L&apos;historique « %1 » se termine par un enregistrement incomplet de %2 octet ; il n&apos;est pas affiché.</source>
        <translation>The history “%1” ends with an incomplete record of %2 byte; it is not shown.</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>il a été raccourci pendant la lecture</source>
        <translation>it was shortened while being read</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire les volumes « %1 » : %2.</source>
        <translation>Cannot write the volumes “%1”: %2.</translation>
    </message>
    <message>
        <source>il a été écrit par une autre version de Horavox et n&apos;est pas modifié</source>
        <translation>it was written by another version of Horavox and is left unchanged</translation>
    </message>
    <message>
        <source>l&apos;historique ne peut pas être lu (%1)</source>
        <translation>the history cannot be read (%1)</translation>
    </message>
</context>
<context>
    <name>Horavox</name>
    <message>
        <source>Compteur Téléphonique Internet</source>
        <translation>Internet Telephone Meter</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Connections</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Sons</source>
        <translation>&amp;Sounds</translation>
    </message>
    <message>
        <source>Fériés</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>&amp;Minimiser</source>
        <translation>&amp;Minimise</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>au</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Liste des connections</source>
        <translation>List of connections</translation>
    </message>
    <message>
        <source>Années des fériés</source>
        <translation>Years of holidays</translation>
    </message>
    <message>
        <source>Choix de l&apos;année</source>
        <translation>Choice of year</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>Impression</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Prix</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Reçus</source>
        <translation>Rec&apos;d</translation>
    </message>
    <message>
        <source>Envoyés</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer : l&apos;imprimante choisie ne répond pas.</source>
        <translation>Printing could not start: the chosen printer does not answer.</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>LancementSession</name>
    <message>
        <source>Impossible de retirer « %1 » : %2.</source>
        <translation>Cannot remove &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Impossible de créer le dossier « %1 ».</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Voulez-vous que Horavox se lance à chaque ouverture de session ?

Ainsi, aucune connexion ne lui échappe. Vous pourrez changer d&apos;avis avec l&apos;entrée « Lancer à l&apos;ouverture de session » du menu de l&apos;icône.</source>
        <translation>Do you want Horavox to start every time you open a session?

That way no connection escapes it. You can change your mind with the entry &quot;Start with the session&quot; in the icon&apos;s menu.</translation>
    </message>
</context>
<context>
    <name>LecteurPulse</name>
    <message>
        <source>délai dépassé</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>Horavox : le serveur de son ne répond pas (%1) ; les sons en cours sont abandonnés.
</source>
        <translation>Horavox: the sound server does not answer (%1); the sounds under way are given up.
</translation>
    </message>
</context>
<context>
    <name>LigneCommande</name>
    <message>
        <source>Utilisation : horavox [options]
Horavox, le compteur Internet qui parle.
Sans option, Horavox démarre et se place dans la zone de notification.

Options :
  -h, --help      Affiche cette aide.
  -v, --version   Affiche la version de Horavox.
  --liste         Écrit les connexions de la période au format CSV (Date;Début;Fin;
                  Temps;Prix;Reçus (octets);Envoyés (octets)), des plus anciennes
                  aux plus récentes. Les volumes sont en octets, vides quand ils
                  ne sont pas connus.
  --bilan         Écrit le bilan de la période, une ligne par mois :
                  Mois;Connexions;Temps;Prix;Volume (octets);Prévu, le volume
                  reçu et envoyé, et le prix prévu à la fin du mois en cours au
                  rythme actuel (vide pour les autres mois).
  --du DATE       Premier jour de la période (par défaut : aujourd&apos;hui, ou le jour
                  de --au quand seul --au est donné).
  --au DATE       Dernier jour de la période (par défaut : aujourd&apos;hui).
  --entetes=fr    Écrit les en-têtes de --liste et --bilan en français (ils suivent
                  sinon la langue de l&apos;interface) : à donner dans les scripts.

DATE s&apos;écrit JJ/MM/AAAA (02/12/2000) ou en toutes lettres (« samedi 2 décembre 2000 »).
--liste et --bilan lisent l&apos;historique sans le modifier, même pendant que le compteur
tourne.

Codes de retour : 0 réussite, 1 historique illisible, 2 ligne de commande incorrecte.
</source>
        <translation>Usage: horavox [options]
Horavox, the talking Internet meter.
Without options, Horavox starts and sits in the notification area.

Options:
  -h, --help      Shows this help.
  -v, --version   Shows the version of Horavox.
  --liste         Writes the period&apos;s connections as CSV (Date;Start;End;Duration;
                  Price;Received (bytes);Sent (bytes)), oldest first. Volumes are
                  in bytes, blank when they are not known.
  --bilan         Writes the period&apos;s summary, one line a month:
                  Month;Connections;Duration;Price;Volume (bytes);Forecast, the
                  volume received and sent, and the price expected at the end of the
                  current month at the present pace (blank for the other months).
  --du DATE       First day of the period (default: today, or the day of --au
                  when only --au is given).
  --au DATE       Last day of the period (default: today).
  --entetes=fr    Writes the headers of --liste and --bilan in French (otherwise
                  they follow the interface&apos;s language): use it in scripts.

DATE is written DD/MM/YYYY (02/12/2000) or in French words (&quot;samedi 2 décembre 2000&quot;).
--liste and --bilan read the history without changing it, even while the meter
is running.

Exit status: 0 success, 1 history unreadable, 2 wrong command line.
</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Prix</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Reçus (octets)</source>
        <translation>Received (bytes)</translation>
    </message>
    <message>
        <source>Envoyés (octets)</source>
        <translation>Sent (bytes)</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Connexions</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Volume (octets)</source>
        <translation>Volume (bytes)</translation>
    </message>
    <message>
        <source>Prévu</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Horavox : %1
Essayez « horavox --help ».
</source>
        <translation>Horavox: %1
Try &quot;horavox --help&quot;.
</translation>
    </message>
    <message>
        <source>la date « %1 » de --%2 ne se lit pas (JJ/MM/AAAA ou « samedi 2 décembre 2000 »).</source>
        <translation>the date &quot;%1&quot; of --%2 does not read (DD/MM/YYYY or &quot;samedi 2 décembre 2000&quot;).</translation>
    </message>
    <message>
        <source>Horavox : %1</source>
        <translation>Horavox: %1</translation>
    </message>
    <message>
        <source>option inconnue « %1 ».</source>
        <translation>unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>une option attend une valeur (--du DATE, --au DATE).</source>
        <translation>an option needs a value (--du DATE, --au DATE).</translation>
    </message>
    <message>
        <source>argument inattendu « %1 ».</source>
        <translation>unexpected argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--liste et --bilan ne vont pas ensemble : choisissez l&apos;un des deux.</source>
        <translation>--liste and --bilan do not go together: choose one of them.</translation>
    </message>
    <message>
        <source>--du et --au ne servent qu&apos;avec --liste ou --bilan.</source>
        <translation>--du and --au are only for --liste or --bilan.</translation>
    </message>
    <message>
        <source>--entetes ne sert qu&apos;avec --liste ou --bilan.</source>
        <translation>--entetes is only for --liste or --bilan.</translation>
    </message>
    <message>
        <source>--entetes n&apos;accepte que « fr » (les en-têtes en français).</source>
        <translation>--entetes only takes &quot;fr&quot; (the headers in French).</translation>
    </message>
    <message>
        <source>la période est à l&apos;envers : le %1 vient après le %2.</source>
        <translation>the period is back to front: %1 comes after %2.</translation>
    </message>
</context>
<context>
    <name>Magasin</name>
    <message>
        <source>Le dossier des réglages « %1 » n&apos;est pas un dossier : les réglages par défaut sont utilisés et ne pourront pas être enregistrés.</source>
        <translation>The settings folder “%1” is not a folder: the default settings are used and cannot be saved.</translation>
    </message>
    <message>
        <source>Les réglages ne peuvent pas être lus : %1. Les réglages par défaut sont utilisés et ne seront pas enregistrés.</source>
        <translation>The settings cannot be read: %1. The default settings are used and will not be saved.</translation>
    </message>
    <message>
        <source>Le fichier de réglages « %1 » fait %2 octets, bien plus que tout fichier de réglages de Horavox, et n&apos;a pas pu être mis de côté (%3) : les réglages par défaut sont utilisés et ne seront pas enregistrés.</source>
        <translation>The settings file “%1” is %2 bytes long, far more than any Horavox settings file, and could not be set aside (%3): the default settings are used and will not be saved.</translation>
    </message>
    <message>
        <source>Le fichier de réglages « %1 » fait %2 octets, bien plus que tout fichier de réglages de Horavox : il a été mis de côté sous le nom « %3 » et les réglages par défaut sont utilisés.</source>
        <translation>The settings file “%1” is %2 bytes long, far more than any Horavox settings file: it has been set aside as “%3” and the default settings are used.</translation>
    </message>
    <message>
        <source>Les réglages ne sont pas enregistrés : « %1 » n&apos;a pas pu être lu ni mis de côté.</source>
        <translation>The settings are not saved: “%1” could neither be read nor set aside.</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer les réglages dans %1 : %2</source>
        <translation>Cannot save the settings in %1: %2</translation>
    </message>
</context>
<context>
    <name>MenuIcone</name>
    <message>
        <source>
Pour désinstaller Horavox, passez par le gestionnaire de paquets, par exemple &quot;apt remove horavox&quot;

Horavox est un compteur Internet qui parle, qui tiens compte des jours fériés, qui met à l&apos;heure votre ordinateur et qui crée un historique de vos connections.

Horavox pour Linux, par l&apos;équipe Horavox, décembre 2026.          Version : %1</source>
        <translation>
To uninstall Horavox, use the package manager, for example &quot;apt remove horavox&quot;

Horavox is a talking Internet meter that knows the bank holidays, sets your computer&apos;s clock and keeps a history of your connections.

Horavox for Linux, by the Horavox team, December 2026.          Version: %1</translation>
    </message>
    <message>
        <source>&amp;Connections...</source>
        <translation>&amp;Connections...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Sons...</source>
        <translation>&amp;Sounds...</translation>
    </message>
    <message>
        <source>Fé&amp;riés...</source>
        <translation>&amp;Holidays...</translation>
    </message>
    <message>
        <source>&amp;Fermer ce menu</source>
        <translation>Close this m&amp;enu</translation>
    </message>
    <message>
        <source>&amp;Dire la somme actuelle</source>
        <translation>Say the current &amp;amount</translation>
    </message>
    <message>
        <source>&amp;Mettre à l&apos;heure maintenant...</source>
        <translation>Set the clock &amp;now...</translation>
    </message>
    <message>
        <source>Lancer à l&apos;&amp;ouverture de session</source>
        <translation>Start at &amp;login</translation>
    </message>
    <message>
        <source>&amp;A propos de...</source>
        <translation>A&amp;bout...</translation>
    </message>
    <message>
        <source>&amp;Quitter...</source>
        <translation>&amp;Quit...</translation>
    </message>
    <message>
        <source>A propos de Horavox</source>
        <translation>About Horavox</translation>
    </message>
</context>
<context>
    <name>MiseAHeureInternet</name>
    <message>
        <source>le %1 à %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>%1 jour</source>
        <translation>%1 day</translation>
    </message>
    <message>
        <source>%1 jours</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>%1 heure</source>
        <translation>%1 hour</translation>
    </message>
    <message>
        <source>%1 heures</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 seconde</source>
        <translation>%1 second</translation>
    </message>
    <message>
        <source>%1 secondes</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>L&apos;horloge de l&apos;ordinateur est déjà tenue à l&apos;heure par le système (synchronisation automatique) : Horavox ne la change pas.</source>
        <translation>The computer&apos;s clock is already kept on time by the system (automatic synchronisation): Horavox leaves it alone.</translation>
    </message>
    <message>
        <source> Le système n&apos;a pas encore joint de serveur de temps.</source>
        <translation> The system has not reached a time server yet.</translation>
    </message>
    <message>
        <source>Les deux services d&apos;heure ne sont pas d&apos;accord (%1 d&apos;écart) : l&apos;horloge n&apos;a pas été changée.</source>
        <translation>The two time services disagree (%1 apart): the clock has not been changed.</translation>
    </message>
    <message>
        <source>Le service d&apos;heure donne %1, plus de 24 heures d&apos;écart avec l&apos;horloge de l&apos;ordinateur (%2) : l&apos;horloge n&apos;a pas été changée.</source>
        <translation>The time service gives %1, more than 24 hours away from the computer&apos;s clock (%2): the clock has not been changed.</translation>
    </message>
    <message>
        <source>L&apos;horloge de l&apos;ordinateur indique %1.
Le service d&apos;heure donne %2 : l&apos;ordinateur retarde de %3.

Mettre l&apos;horloge de l&apos;ordinateur à l&apos;heure du service ?</source>
        <translation>The computer&apos;s clock says %1.
The time service gives %2: the computer is %3 slow.

Set the computer&apos;s clock to the service&apos;s time?</translation>
    </message>
    <message>
        <source>L&apos;horloge de l&apos;ordinateur indique %1.
Le service d&apos;heure donne %2 : l&apos;ordinateur avance de %3.

Mettre l&apos;horloge de l&apos;ordinateur à l&apos;heure du service ?</source>
        <translation>The computer&apos;s clock says %1.
The time service gives %2: the computer is %3 fast.

Set the computer&apos;s clock to the service&apos;s time?</translation>
    </message>
    <message>
        <source>Mise à l&apos;heure</source>
        <translation>Setting the clock</translation>
    </message>
</context>
<context>
    <name>MiseEnVeilleLogind</name>
    <message>
        <source>Noter la connexion en cours avant la mise en veille</source>
        <translation>Record the connection in progress before the computer sleeps</translation>
    </message>
</context>
<context>
    <name>ModeleConnexions</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Prix</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>N° ordre</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Reçus</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Envoyés</source>
        <translation>Sent</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source>Le module %1 est d&apos;une autre version de Horavox (interface inconnue, attendue %2) ; réinstallez Horavox.</source>
        <translation>The module %1 belongs to another version of Horavox (unknown interface, %2 expected); reinstall Horavox.</translation>
    </message>
    <message>
        <source>Le module %1 est d&apos;une autre version de Horavox (interface %2, attendue %3) ; réinstallez Horavox.</source>
        <translation>The module %1 belongs to another version of Horavox (interface %2, %3 expected); reinstall Horavox.</translation>
    </message>
    <message>
        <source>
  %1 ne se trouve dans aucun des dossiers %2.</source>
        <translation>
  %1 is in none of the folders %2.</translation>
    </message>
</context>
<context>
    <name>Moniteur</name>
    <message>
        <source>Connection : </source>
        <translation>Connection: </translation>
    </message>
    <message>
        <source>En attente de connection</source>
        <translation>Waiting for a connection</translation>
    </message>
</context>
<context>
    <name>PageConnexions</name>
    <message>
        <source>Double-clicker pour modifier</source>
        <translation>Double-click to change</translation>
    </message>
    <message>
        <source>Reçus %1 · Envoyés %2</source>
        <translation>Received %1 · Sent %2</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>au</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Lister</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>Totaux :</source>
        <translation>Totals:</translation>
    </message>
    <message>
        <source>Estimation du mois</source>
        <translation>Month&apos;s estimate</translation>
    </message>
    <message>
        <source>&amp;Configurer l&apos;imprimante...</source>
        <translation>&amp;Printer Setup...</translation>
    </message>
    <message>
        <source>I&amp;mprimer...</source>
        <translation>Pr&amp;int...</translation>
    </message>
    <message>
        <source>E&amp;xporter...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message>
        <source>&amp;Bilan...</source>
        <translation>&amp;Summary...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Tout...</source>
        <translation>&amp;All...</translation>
    </message>
    <message>
        <source>&amp;La sélection...</source>
        <translation>The &amp;Selection...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>PageFeries</name>
    <message>
        <source>Les fériés sont recalculés à chaque changement d&apos;année</source>
        <translation>The holidays are worked out again each new year</translation>
    </message>
    <message>
        <source>Choix de l&apos;année :</source>
        <translation>Choose the year:</translation>
    </message>
    <message>
        <source>Année en cours</source>
        <translation>This year</translation>
    </message>
    <message>
        <source>Autres années</source>
        <translation>Other years</translation>
    </message>
</context>
<context>
    <name>PageOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Horaire</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>0h</source>
        <translation>00:00</translation>
    </message>
    <message>
        <source>8h</source>
        <translation>08:00</translation>
    </message>
    <message>
        <source>19h</source>
        <translation>19:00</translation>
    </message>
    <message>
        <source>24h</source>
        <translation>24:00</translation>
    </message>
    <message>
        <source>Du Lundi au Vendredi</source>
        <translation>Monday to Friday</translation>
    </message>
    <message>
        <source>Samedi, Dimanche et Fériés</source>
        <translation>Saturday, Sunday and Holidays</translation>
    </message>
    <message>
        <source>Double-clicker pour modifier</source>
        <translation>Double-click to change</translation>
    </message>
    <message>
        <source>Tarification</source>
        <translation>Pricing</translation>
    </message>
    <message>
        <source>Tarif plein de</source>
        <translation>Full rate from</translation>
    </message>
    <message>
        <source>Tarif plein à</source>
        <translation>Full rate until</translation>
    </message>
    <message>
        <source>Tarif plein à la minute</source>
        <translation>Full rate per minute</translation>
    </message>
    <message>
        <source>Demi-tarif à la minute</source>
        <translation>Half rate per minute</translation>
    </message>
    <message>
        <source>Reste du forfait</source>
        <translation>Allowance left</translation>
    </message>
    <message>
        <source>Valable jusqu&apos;au</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>Durée du forfait</source>
        <translation>Allowance length</translation>
    </message>
    <message>
        <source>Tarif de base 3 mn (Crédit temps)</source>
        <translation>Base rate 3 min (time credit)</translation>
    </message>
    <message>
        <source>Unité monétaire</source>
        <translation>Currency unit</translation>
    </message>
    <message>
        <source>Tarif plein</source>
        <translation>Full rate</translation>
    </message>
    <message>
        <source>Double clicker pour changer</source>
        <translation>Double-click to change</translation>
    </message>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Tarif à la minute</source>
        <translation>Rate per minute</translation>
    </message>
    <message>
        <source>Plein</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>1/2</source>
        <translation>1/2</translation>
    </message>
    <message>
        <source>Ajustement du forfait</source>
        <translation>Allowance adjustment</translation>
    </message>
    <message>
        <source>Duré du forfait</source>
        <translation>Allowance length</translation>
    </message>
    <message>
        <source>Unité monetaire</source>
        <translation>Currency unit</translation>
    </message>
    <message>
        <source>Mise à l&apos;heure</source>
        <translation>Clock setting</translation>
    </message>
    <message>
        <source>Service d&apos;heure</source>
        <translation>Time service</translation>
    </message>
    <message>
        <source>Adresse https:// (l&apos;heure lue dans sa réponse), http:// ou d&apos;un service daytime ; vide : le service par défaut</source>
        <translation>An https:// address (the time read from its reply), http:// or a daytime service; empty: the default service</translation>
    </message>
    <message>
        <source>Service de contrôle</source>
        <translation>Check service</translation>
    </message>
    <message>
        <source>aucun (facultatif)</source>
        <translation>none (optional)</translation>
    </message>
    <message>
        <source>Un second service, interrogé lui aussi : si les deux heures diffèrent de plus de 2 secondes, l&apos;horloge n&apos;est pas réglée</source>
        <translation>A second service, asked as well: if the two times differ by more than 2 seconds, the clock is not set</translation>
    </message>
    <message>
        <source>Service non authentifié (daytime ou http) : une réponse falsifiée en chemin pourrait dérégler l&apos;horloge. Préférez https://</source>
        <translation>Unauthenticated service (daytime or http): a reply forged on the way could set the clock wrong. Prefer https://</translation>
    </message>
    <message>
        <source>Forfait de données</source>
        <translation>Data allowance</translation>
    </message>
    <message>
        <source>Forfait de données en Go</source>
        <translation>Data allowance in GB</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Volume du forfait mensuel en Go (1 Go = 1 000 Mo), décimales permises ; vide : pas de forfait de données</source>
        <translation>Monthly allowance in GB (1 GB = 1,000 MB), decimals allowed; empty: no data allowance</translation>
    </message>
    <message>
        <source>Jour du renouvellement</source>
        <translation>Renewal day</translation>
    </message>
    <message>
        <source>Le forfait est renouvelé à 0 h ce jour-là chaque mois (le dernier jour des mois plus courts)</source>
        <translation>The allowance renews at midnight on that day each month (the last day of shorter months)</translation>
    </message>
    <message>
        <source>Reçus seulement</source>
        <translation>Received only</translation>
    </message>
    <message>
        <source>Reçus et envoyés</source>
        <translation>Received and sent</translation>
    </message>
    <message>
        <source>Prix du Mo au-delà du forfait</source>
        <translation>Price per MB beyond the allowance</translation>
    </message>
    <message>
        <source>Reste du forfait de données</source>
        <translation>Data allowance left</translation>
    </message>
    <message>
        <source>Forfait (Go)</source>
        <translation>Allowance (GB)</translation>
    </message>
    <message>
        <source>Renouvelé le</source>
        <translation>Renewed on</translation>
    </message>
    <message>
        <source>Au-delà, le Mo</source>
        <translation>Beyond, per MB</translation>
    </message>
    <message>
        <source>Reste</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Budget mensuel</source>
        <translation>Monthly budget</translation>
    </message>
    <message>
        <source>Ce que les connexions peuvent coûter par période d&apos;un mois ; averti à 80 %, au-delà du budget, et plus tôt quand le rythme le dépassera ; vide : pas de budget</source>
        <translation>What connections may cost per one-month period; warns at 80%, beyond the budget, and earlier when the pace will exceed it; empty: no budget</translation>
    </message>
    <message>
        <source>Jour du début de la période du budget</source>
        <translation>First day of the budget period</translation>
    </message>
    <message>
        <source>La période du budget commence à 0 h ce jour-là chaque mois (le dernier jour des mois plus courts)</source>
        <translation>The budget period starts at midnight on that day each month (the last day of shorter months)</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Le budget mensuel « %1 » n&apos;est pas un montant supérieur à 0. Laissez le champ vide pour ne pas avoir de budget.</source>
        <translation>The monthly budget “%1” is not an amount above 0. Leave the field empty for no budget.</translation>
    </message>
    <message>
        <source>Jusqu&apos;au renouvellement du %1</source>
        <translation>Until the renewal on %1</translation>
    </message>
    <message>
        <source>Tarif normal</source>
        <translation>Standard rate</translation>
    </message>
    <message>
        <source>Tarif de base les 3 premières minutes, puis tarif à la seconde</source>
        <translation>Base charge for the first 3 minutes, then charged by the second</translation>
    </message>
    <message>
        <source>Forfait local 6h/mois</source>
        <translation>Local plan 6h/month</translation>
    </message>
    <message>
        <source>Tarif normal dans la fourchette des heures indiqués.</source>
        <translation>Standard rate within the hours shown.</translation>
    </message>
    <message>
        <source>Primaliste 50% après 22h00</source>
        <translation>Primaliste 50% after 22:00</translation>
    </message>
    <message>
        <source>Forfait de 20h à 50% apres 22h00</source>
        <translation>20-hour plan, 50% off after 22:00</translation>
    </message>
    <message>
        <source>Tarif spécial (voir info bulle)</source>
        <translation>Special rate (see tooltip)</translation>
    </message>
    <message>
        <source>ATTENTION : Tiens compte des prix et heures affichés (toute minute entamée est dûe pas de credit temps et de jours particuliers).</source>
        <translation>CAUTION: uses the prices and hours shown (every minute begun is charged, no time credit, no special days).</translation>
    </message>
    <message>
        <source>Autre forfait</source>
        <translation>Other plan</translation>
    </message>
    <message>
        <source>ATTENTION : Tiens compte des prix et heures affichés en dehors du forfait.</source>
        <translation>CAUTION: uses the prices and hours shown outside the allowance.</translation>
    </message>
    <message>
        <source>franc (F)</source>
        <translation>franc (F)</translation>
    </message>
    <message>
        <source>euro (€)</source>
        <translation>euro (€)</translation>
    </message>
    <message>
        <source>livre sterling (£)</source>
        <translation>pound sterling (£)</translation>
    </message>
    <message>
        <source>dollar ($)</source>
        <translation>dollar ($)</translation>
    </message>
    <message>
        <source>Le signe des prix affichés et les mots des prix dits ; les montants ne sont pas convertis</source>
        <translation>The sign of the prices shown and the words of the prices said; amounts are not converted</translation>
    </message>
    <message>
        <source>Monnaie</source>
        <translation>Money</translation>
    </message>
    <message>
        <source>autre : « %1 »</source>
        <translation>other: “%1”</translation>
    </message>
</context>
<context>
    <name>PageSons</name>
    <message>
        <source>prix</source>
        <translation>price</translation>
    </message>
    <message>
        <source>octets</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>ko</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Sons</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Double-clicker pour modifier</source>
        <translation>Double-click to change</translation>
    </message>
    <message>
        <source>Écouter</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Sélection des sons</source>
        <translation>Sound selection</translation>
    </message>
    <message>
        <source>Sons par défaut</source>
        <translation>Default sounds</translation>
    </message>
    <message>
        <source>Son personel</source>
        <translation>Own sound</translation>
    </message>
    <message>
        <source>Pas de son</source>
        <translation>No sound</translation>
    </message>
    <message>
        <source>Son à la connection</source>
        <translation>Sound on connecting</translation>
    </message>
    <message>
        <source>Son à la déconnection</source>
        <translation>Sound on disconnecting</translation>
    </message>
    <message>
        <source>Dire prix et temps de la connection toutes les </source>
        <translation>Say the connection&apos;s price and time every </translation>
    </message>
    <message>
        <source>Dit à haute voix le prix de la connection si supérieur à 0</source>
        <translation>Says the connection&apos;s price aloud when above 0</translation>
    </message>
    <message>
        <source>Dire aussi le volume</source>
        <translation>Say the volume too</translation>
    </message>
    <message>
        <source>Ajoute à l&apos;annonce le volume reçu et envoyé de la connection</source>
        <translation>Adds the connection&apos;s received and sent volume to the announcement</translation>
    </message>
    <message>
        <source>Dire le prévu du mois</source>
        <translation>Say the month&apos;s estimate</translation>
    </message>
    <message>
        <source>« Dire la somme actuelle » ajoute le prix prévu du mois à ce rythme</source>
        <translation>“Say the current amount” adds the month&apos;s estimated price at this rate</translation>
    </message>
    <message>
        <source>Mise à l&apos;heure (horloge atomique) toutes les</source>
        <translation>Set the clock (atomic clock) every</translation>
    </message>
    <message>
        <source>Règle l&apos;heure de votre système</source>
        <translation>Sets your system&apos;s clock</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>connections</source>
        <translation>connections</translation>
    </message>
    <message>
        <source>Test chiffres</source>
        <translation>Number test</translation>
    </message>
    <message>
        <source>Dire le nombre comme un prix ou comme un volume</source>
        <translation>Say the number as a price or as a volume</translation>
    </message>
    <message>
        <source>Fichier du son à la connection</source>
        <translation>File of the sound on connecting</translation>
    </message>
    <message>
        <source>Fichier du son à la déconnection</source>
        <translation>File of the sound on disconnecting</translation>
    </message>
    <message>
        <source>Choisir le fichier du son à la connection</source>
        <translation>Choose the file of the sound on connecting</translation>
    </message>
    <message>
        <source>Choisir le fichier du son à la déconnection</source>
        <translation>Choose the file of the sound on disconnecting</translation>
    </message>
    <message>
        <source>Écouter le son à la connection</source>
        <translation>Listen to the sound on connecting</translation>
    </message>
    <message>
        <source>Écouter le son à la déconnection</source>
        <translation>Listen to the sound on disconnecting</translation>
    </message>
    <message>
        <source>Nombre de minutes entre deux annonces</source>
        <translation>Minutes between two announcements</translation>
    </message>
    <message>
        <source>Nombre de connections entre deux mises à l&apos;heure</source>
        <translation>Connections between two clock settings</translation>
    </message>
    <message>
        <source>Dire le nombre</source>
        <translation>Say the number</translation>
    </message>
    <message>
        <source>Unité du nombre dit</source>
        <translation>Unit of the number said</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un fichier son : choisissez un fichier .wav.</source>
        <translation>“%1” is not a sound file: choose a .wav file.</translation>
    </message>
</context>
<context>
    <name>Programme</name>
    <message>
        <source>Forfait de données</source>
        <translation>Data allowance</translation>
    </message>
    <message>
        <source>Budget mensuel</source>
        <translation>Monthly budget</translation>
    </message>
    <message>
        <source>Le forfait de données est épuisé.</source>
        <translation>The data allowance is used up.</translation>
    </message>
    <message>
        <source>Il reste %1 du forfait de données (%2&#xa0;% utilisés).</source>
        <translation>%1 of the data allowance left (%2% used).</translation>
    </message>
    <message>
        <source>Mise à l&apos;heure</source>
        <translation>Setting the clock</translation>
    </message>
    <message>
        <source>Etes vous sur de vouloir quitter Horavox ?</source>
        <translation>Are you sure you want to quit Horavox?</translation>
    </message>
    <message>
        <source>Quitter Horavox</source>
        <translation>Quit Horavox</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer la configuration actuelle ?</source>
        <translation>Do you want to save the current settings?</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>NetworkManager ne répond pas sur le bus système : la connexion marquée « mesurée » par le système ne peut pas être connue. Horavox mesure le premier lien PPP.</source>
        <translation>NetworkManager does not answer on the system bus: the connection the system marks as “metered” cannot be known. Horavox measures the first PPP link.</translation>
    </message>
    <message>
        <source>ERREUR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Une connection en court à été enregistré comme terminée !</source>
        <translation>The current connection has been recorded as finished!</translation>
    </message>
    <message>
        <source>%1 connexions terminées plus tôt</source>
        <translation>%1 connections finished earlier</translation>
    </message>
    <message>
        <source>Une connexion terminée plus tôt</source>
        <translation>One connection finished earlier</translation>
    </message>
    <message>
        <source>La connexion en cours</source>
        <translation>The current connection</translation>
    </message>
    <message>
        <source>La connexion en cours et une connexion terminée plus tôt</source>
        <translation>The current connection and one connection finished earlier</translation>
    </message>
    <message>
        <source>La connexion en cours et %1 connexions terminées plus tôt</source>
        <translation>The current connection and %1 connections finished earlier</translation>
    </message>
    <message>
        <source>%1 n&apos;ont pas pu être écrites dans l&apos;historique %2</source>
        <translation>%1 could not be written to the history %2</translation>
    </message>
    <message>
        <source>%1 n&apos;a pas pu être écrite dans l&apos;historique %2</source>
        <translation>%1 could not be written to the history %2</translation>
    </message>
    <message>
        <source>Elles sont gardées dans %1 et seront ajoutées à l&apos;historique au prochain démarrage.</source>
        <translation>They are kept in %1 and will be added to the history at the next start.</translation>
    </message>
    <message>
        <source>Elle est gardée dans %1 et sera ajoutée à l&apos;historique au prochain démarrage.</source>
        <translation>It is kept in %1 and will be added to the history at the next start.</translation>
    </message>
    <message>
        <source>, ni dans %1</source>
        <translation>, nor to %1</translation>
    </message>
    <message>
        <source>Le journal %1 garde la connexion en cours ; elle sera enregistrée au prochain démarrage.</source>
        <translation>The journal %1 keeps the current connection; it will be recorded at the next start.</translation>
    </message>
    <message>
        <source>Les autres sont perdues.</source>
        <translation>The others are lost.</translation>
    </message>
    <message>
        <source>L&apos;autre est perdue.</source>
        <translation>The other one is lost.</translation>
    </message>
    <message>
        <source>Elles sont perdues.</source>
        <translation>They are lost.</translation>
    </message>
    <message>
        <source>Elle est perdue.</source>
        <translation>It is lost.</translation>
    </message>
    <message>
        <source>L&apos;historique %1 ne peut pas être écrit pour le moment</source>
        <translation>The history %1 cannot be written for the moment</translation>
    </message>
    <message>
        <source>La connexion est gardée et sera enregistrée dès que possible.</source>
        <translation>The connection is kept and will be recorded as soon as possible.</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Reprise</name>
    <message>
        <source>Le journal d&apos;une connexion laissé par un arrêt brutal de Horavox est illisible%1 et n&apos;a pas pu être mis de côté (%2). Cette connexion n&apos;a pas été ajoutée à l&apos;historique.</source>
        <translation>The log of a connection left by an abrupt stop of Horavox cannot be read%1 and could not be set aside (%2). This connection has not been added to the history.</translation>
    </message>
    <message>
        <source>Le journal d&apos;une connexion laissé par un arrêt brutal de Horavox est illisible%1 ; il a été mis de côté sous %2. Cette connexion n&apos;a pas été ajoutée à l&apos;historique.</source>
        <translation>The log of a connection left by an abrupt stop of Horavox cannot be read%1; it has been set aside as %2. This connection has not been added to the history.</translation>
    </message>
    <message>
        <source>Horavox ne s&apos;est pas arrêté normalement à la fin de la connexion du %1 commencée à %2. Elle a été terminée à %3 (durée %4, prix %5)</source>
        <translation>Horavox did not stop normally at the end of the connection of %1 started at %2. It was ended at %3 (duration %4, price %5)</translation>
    </message>
    <message>
        <source>Horavox ne s&apos;est pas arrêté normalement pendant la connexion du %1 commencée à %2. Elle a été arrêtée à %3, la dernière seconde notée dans son journal (durée %4, prix %5)</source>
        <translation>Horavox did not stop normally during the connection of %1 started at %2. It was stopped at %3, the last second noted in its log (duration %4, price %5)</translation>
    </message>
    <message>
        <source>, et enregistrée dans l&apos;historique.</source>
        <translation>, and recorded in the history.</translation>
    </message>
    <message>
        <source>. L&apos;historique %1 ne peut pas être écrit pour le moment (%2) : elle est gardée et sera enregistrée dès que possible.</source>
        <translation>. The history %1 cannot be written for now (%2): the connection is kept and will be recorded as soon as possible.</translation>
    </message>
    <message>
        <source> Le reste du forfait a été remis à %1.</source>
        <translation> The allowance left has been set back to %1.</translation>
    </message>
    <message>
        <source> Le reste du forfait (%1) n&apos;a pas pu être enregistré : %2</source>
        <translation> The allowance left (%1) could not be saved: %2</translation>
    </message>
    <message>
        <source>Le journal de la connexion en cours ne peut pas être écrit (%1). La connexion est comptée normalement, mais un arrêt brutal de Horavox perdrait ce qui n&apos;a pas été écrit.</source>
        <translation>The log of the connection in progress cannot be written (%1). The connection is counted normally, but an abrupt stop of Horavox would lose what has not been written.</translation>
    </message>
</context>
<context>
    <name>RequeteHeure</name>
    <message>
        <source>Horavox : le module %1 ne se charge pas, l&apos;heure ne peut pas être demandée.%2</source>
        <translation>Horavox: the module %1 cannot be loaded; the time cannot be requested.%2</translation>
    </message>
</context>
<context>
    <name>SortieAudio</name>
    <message>
        <source>Horavox : le module de son %1 ne se charge pas, aucun son ne sera joué.%2</source>
        <translation>Horavox: the sound module %1 cannot be loaded; no sound will be played.%2</translation>
    </message>
</context>
<context>
    <name>Suppression</name>
    <message>
        <source>Confirmez la suppression de la liste à l&apos;écran</source>
        <translation>Confirm the deletion of the list on screen</translation>
    </message>
    <message>
        <source>Confirmez la suppression de la sélection à l&apos;écran</source>
        <translation>Confirm the deletion of the selection on screen</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
</TS>
