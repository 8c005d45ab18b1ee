// The tests are written for French regional settings: a comma as decimal separator.
#include "base/generale.h"

#include <gtest/gtest.h>

namespace {
class SeparateurFrancais : public ::testing::Environment {
  public:
    void SetUp() override { DefinitSepDecimal(","); }
};
const auto* const kEnvironnement = ::testing::AddGlobalTestEnvironment(new SeparateurFrancais);
} // namespace
