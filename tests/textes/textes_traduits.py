#!/usr/bin/env python3
"""Finds French texts a person would read that do not go through Qt's translation system.

Reads C++ sources, joins adjacent string literals, and reports each literal that looks French
(an accented letter, guillemets, a common French word before a blank, "erreur", a blank before
: ; ! ? as French sets them) and is not an argument of a tr-family call, unless the allow-list
names it as data.

Usage: textes_traduits.py [--permis FILE] SOURCE_OR_FOLDER...
Prints "file:line: literal" for each text found; exit status 1 if any.
Allow-list lines: file<TAB>literal as written in the source (escapes kept); # starts a comment.
"""
import os
import re
import sys

APPELS_TRADUITS = {'tr', 'translate', 'qtTrId', 'QT_TR_NOOP', 'QT_TR_N_NOOP', 'QT_TRID_NOOP',
                   'QT_TRANSLATE_NOOP', 'QT_TRANSLATE_NOOP3', 'QT_TRANSLATE_N_NOOP'}
ACCENTS = re.compile('[àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ«»]')
MOTS = re.compile(r"(?:^|[\s'])(?:le|la|les|des|du|de|un|une|et|est|sont|pas|pour|dans|sur|avec|"
                  r"sans|ne|vous|votre|vos|il|elle|au|aux|que|qui|ou|en|se|son|sa|ses|ce|cette|"
                  r"aucun|aucune|impossible|fichier|erreur)\s|\berreurs?\b"
                  # French spacing: a blank between a word and : ; ! ?
                  r"|\w\s[:;!?](?:\s|$)", re.I)

# Tokens: comments, string literals (with prefixes, raw strings), char literals,
# identifiers, brackets, everything else one character at a time.
JETON = re.compile(r'''
    (?P<commentaire>//[^\n]*|/\*.*?\*/)
  | (?P<brut>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<corps>.*?)\)(?P=delim)")
  | (?P<chaine>(?:u8|u|U|L)?"(?P<texte>(?:\\.|[^"\\\n])*)")
  | (?P<car>'(?:\\.|[^'\\\n])+')
  | (?P<directive>^[ \t]*\#[ \t]*include[^\n]*)
  | (?P<nom>[A-Za-z_]\w*)
  | (?P<ouvre>[(\[{])
  | (?P<ferme>[)\]}])
  | (?P<espace>\s+)
  | (?P<autre>.)
''', re.S | re.X | re.M)


def litteraux(source):
    """(line, literal, inside a tr-family call) for each run of adjacent string literals."""
    pile = []        # for each open bracket: name of the call it opens, or None
    dernier_nom = None
    courant = None   # [line, text, translated] of the literal being joined
    for m in JETON.finditer(source):
        genre = m.lastgroup
        if genre in ('commentaire', 'espace', 'directive'):
            continue
        if genre in ('chaine', 'brut'):
            texte = m.group('texte') if genre == 'chaine' else m.group('corps')
            if courant is None:
                ligne = source.count('\n', 0, m.start()) + 1
                traduit = bool(pile) and pile[-1] in APPELS_TRADUITS
                courant = [ligne, '', traduit]
            courant[1] += texte
            dernier_nom = None
            continue
        if courant is not None:
            yield tuple(courant)
            courant = None
        if genre == 'nom':
            dernier_nom = m.group()
            continue
        if genre == 'ouvre':
            pile.append(dernier_nom if m.group() == '(' else None)
        elif genre == 'ferme' and pile:
            pile.pop()
        dernier_nom = None
    if courant is not None:
        yield tuple(courant)


def francais(texte):
    return bool(ACCENTS.search(texte) or MOTS.search(texte))


def lit_permis(chemin):
    permis = set()
    for ligne in open(chemin, encoding='utf-8'):
        ligne = ligne.rstrip('\n')
        if not ligne.strip() or ligne.lstrip().startswith('#'):
            continue
        fichier, texte = ligne.split('\t', 1)
        permis.add((fichier, texte))
    return permis


def fichiers(chemins):
    for chemin in chemins:
        if os.path.isfile(chemin):
            yield chemin
            continue
        for dossier, _, noms in sorted(os.walk(chemin)):
            for nom in sorted(noms):
                if nom.endswith(('.cpp', '.h')):
                    yield os.path.join(dossier, nom)


def main(args):
    permis = set()
    if args[:1] == ['--permis']:
        permis = lit_permis(args[1])
        args = args[2:]
    trouves = 0
    vus, lus = set(), set()
    for chemin in fichiers(args):
        lus.add(chemin)
        source = open(chemin, encoding='utf-8').read()
        for ligne, texte, traduit in litteraux(source):
            if traduit or not francais(texte):
                continue
            if (chemin, texte) in permis:
                vus.add((chemin, texte))
                continue
            print(f'{chemin}:{ligne}: "{texte}"')
            trouves += 1
    for fichier, texte in sorted(p for p in permis - vus if p[0] in lus):
        print(f'permis inutile (plus dans les sources) : {fichier}\t{texte}')
        trouves += 1
    return 1 if trouves else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
