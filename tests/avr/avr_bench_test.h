#pragma once
// A GoogleTest fixture holding one AvrBench for a whole suite, in a scratch
// folder of its own that stays when a test of the suite failed, with the
// sources and firmware of every case, named in the failures.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "avr_bench.h"

namespace kalvo::avrtest {

class AvrBenchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kalvo-avr-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch folder";
    bench = std::make_unique<AvrBench>(pattern);
  }

  static void TearDownTestSuite() {
    if (!bench) return;
    if (::testing::UnitTest::GetInstance()->current_test_suite()->Failed()) {
      std::cout << "kept " << bench->Scratch().string() << "\n";
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(bench->Scratch(), ignored);
    }
    bench.reset();
  }

  // Made anew for each suite that derives from this: GoogleTest runs the
  // suites one after another, each between its set-up and tear-down.
  static inline std::unique_ptr<AvrBench> bench;
};

}  // namespace kalvo::avrtest
