<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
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
        <source>1 octet</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>0 octet</source>
        <translation>0 bytes</translation>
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
