// Must not build: a file of the core library reaching for a widget.
#include "core/moniteur.h"

#include <QWidget>
