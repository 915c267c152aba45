// Names and shows parameterised cases by the `name` of their parameter.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace qv::test {

// The case's test name: INSTANTIATE_TEST_SUITE_P(..., CaseName()).
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& caseInfo) const {
    return caseInfo.param.name;
  }
};

// Shows a case in test output by its name. (In the unnamed namespace, where
// argument-dependent lookup finds it for the case structs that a test file
// declares in qv::test's unnamed namespace; cases elsewhere need their own.)
namespace {
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
}  // namespace

}  // namespace qv::test
