<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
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
</TS>
