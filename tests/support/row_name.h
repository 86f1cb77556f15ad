#pragma once

// Names each row of a parameterised table by its own name field, so that every row is a
// test of its own: "CommandLine/CommandLineFragments.Builds/Turbo" runs alone with
// ctest -R 'CommandLineFragments.*Turbo'. GoogleTest refuses a name that is not made of
// letters, digits and underscores, and one that two rows share.

#include <gtest/gtest.h>

#include <string>

namespace quarn::test {

template <class Row> std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return std::string(info.param.name);
}

} // namespace quarn::test
