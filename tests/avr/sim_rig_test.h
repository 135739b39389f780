#pragma once
// A GoogleTest fixture holding one SimRig for a whole suite, in a scratch
// folder of its own that stays when a test of the suite failed, with the
// sources and firmware of every case, named in the failures.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "sim_rig.h"

namespace kalvo::avrtest {

class SimRigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kalvo-avr-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch folder";
    rig = std::make_unique<SimRig>(pattern);
  }

  static void TearDownTestSuite() {
    if (!rig) return;
    if (::testing::UnitTest::GetInstance()->current_test_suite()->Failed()) {
      std::cout << "kept " << rig->Scratch().string() << "\n";
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(rig->Scratch(), ignored);
    }
    rig.reset();
  }

  // Made anew for each suite that derives from this: GoogleTest runs the
  // suites one after another, each between its set-up and tear-down.
  static inline std::unique_ptr<SimRig> rig;
};

}  // namespace kalvo::avrtest
