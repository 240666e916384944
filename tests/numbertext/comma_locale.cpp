#include "comma_locale.h"

#include <clocale>
#include <cstdlib>

namespace numbertext_test {

void CommaLocale::SetUp() {
    setenv("LOCPATH", FK_TEST_LOCALES, 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 not found in " FK_TEST_LOCALES;
    // Without a comma as the decimal point these tests would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

void CommaLocale::TearDown() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

}  // namespace numbertext_test
