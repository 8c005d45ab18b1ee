// A module for the loader's tests, with no library of its own: its interface version
// (or none) is chosen by the build.
#define EXPORTE extern "C" __attribute__((visibility("default")))

#ifndef SANS_VERSION
EXPORTE int hv_version_interface() {
    return VERSION_ESSAI;
}
#endif

EXPORTE int hv_essai_reponse() {
    return 42;
}
