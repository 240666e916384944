// The process's locale switched to German for one test, and back to "C" after it.
#pragma once
#include <gtest/gtest.h>

namespace numbertext_test {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace numbertext_test
