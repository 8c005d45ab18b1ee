// A program that speaks a number and quits in the middle of a word, the way Horavox quits.
//   enfant_son quitte DELAY NUMBER   the event loop ends DELAY ms after the first word
//                                    started; the output, then the application, are destroyed
//   enfant_son detruit DELAY NUMBER  the output is destroyed DELAY ms in, inside the event
//                                    loop, then the program quits the same way
// Exit status: 0 when the first word started and everything ended cleanly, 3 when no sound
// could start, 2 on bad arguments.
#include "voice/dit_chiffre.h"
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool detruit = argc == 4 && std::strcmp(argv[1], "detruit") == 0;
    bool ok = false;
    const int delai = argc == 4 ? QByteArray(argv[2]).toInt(&ok) : 0;
    if (!ok || (!detruit && std::strcmp(argv[1], "quitte") != 0)) {
        std::fputs("usage : enfant_son quitte|detruit DELAI_MS NOMBRE\n", stderr);
        return 2;
    }
    std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
    auto sons = std::make_unique<FileSons>(*sortie);
    sons->DitClips(Dit_Chiffre(argv[3], "FRANCS"));
    sons->Tick();
    if (!sortie->Occupe()) {
        std::fputs("enfant_son : aucun son n'a démarré\n", stderr);
        return 3;
    }
    QTimer::singleShot(delai, &app, [&] {
        if (detruit) {
            sons.reset();
            sortie.reset();
        }
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
