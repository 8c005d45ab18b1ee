// A language in force for one test and French back when the test ends, even when a check
// stops it early: an English test that fails never leaves English to the tests after it.
#pragma once

#include "base/langue.h"

class LangueDuTest {
  public:
    explicit LangueDuTest(Langue langue = Langue::Anglais) : installee_(InstalleLangue(langue)) {}
    ~LangueDuTest() { InstalleLangue(Langue::Francais); }
    LangueDuTest(const LangueDuTest&) = delete;
    LangueDuTest& operator=(const LangueDuTest&) = delete;

    // False when the translation could not be loaded.
    bool Installee() const { return installee_; }

  private:
    bool installee_;
};
