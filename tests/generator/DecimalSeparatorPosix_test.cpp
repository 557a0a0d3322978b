// The separator from the POSIX locale settings: LC_ALL, LC_NUMERIC and LANG.
#include "generator/DecimalSeparator.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generator/DecimalParsing.h"

namespace drahtolin {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironmentOverride {
 public:
  ~TEnvironmentOverride() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value, 1);
  }
  void Unset(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    unsetenv(name);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DecimalSeparatorTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDecimalSeparator(','); }
};

TEST_F(DecimalSeparatorTest, TheCLocaleGivesAFullStop) {
  TEnvironmentOverride environment;
  environment.Set("LC_ALL", "C");
  SetDecimalSeparator(',');
  EXPECT_EQ(RefreshDecimalSeparator(), '.');
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(TextToReal("2.5"), Extended(2.5L));
}

// The C locale under each of its names, and however the variables name it.
TEST_F(DecimalSeparatorTest, EveryNameOfTheCLocaleGivesAFullStop) {
  const struct {
    const char* All;
    const char* Numeric;
    const char* Lang;
  } cases[] = {
      {"C.UTF-8", nullptr, nullptr},
      {"", "C.utf8", nullptr},
      {nullptr, nullptr, "POSIX"},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.All ? c.All : "-") + " " + (c.Numeric ? c.Numeric : "-") + " " +
                 (c.Lang ? c.Lang : "-"));
    TEnvironmentOverride environment;
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.All}, {"LC_NUMERIC", c.Numeric}, {"LANG", c.Lang}};
    for (const auto& [name, value] : variables) {
      if (value != nullptr) {
        environment.Set(name, value);
      } else {
        environment.Unset(name);
      }
    }
    SetDecimalSeparator(',');
    EXPECT_EQ(RefreshDecimalSeparator(), '.');
  }
}

TEST_F(DecimalSeparatorTest, AnUnknownLocaleGivesAFullStop) {
  TEnvironmentOverride environment;
  environment.Set("LC_ALL", "xx_NOWHERE.UTF-8");
  SetDecimalSeparator(',');
  EXPECT_EQ(RefreshDecimalSeparator(), '.');
}

// The machine may have no German locale installed; one is built into a temporary folder and
// found through LOCPATH, which glibc honours when it loads a locale.
class GermanLocaleTest : public DecimalSeparatorTest {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("drahtolin-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1 ||
        !std::filesystem::exists(folder_ / "de_DE.UTF-8" / "LC_NUMERIC")) {
      GTEST_SKIP() << "SKIPPED: could not build the de_DE.UTF-8 locale with localedef (is the "
                      "'locales' package installed?); exit status "
                   << status;
    }
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    DecimalSeparatorTest::TearDown();
  }

  std::filesystem::path folder_;
};

TEST_F(GermanLocaleTest, RefreshReadsTheCommaOfAGermanLocale) {
  TEnvironmentOverride environment;
  environment.Set("LOCPATH", folder_.c_str());
  environment.Unset("LC_ALL");
  environment.Unset("LC_NUMERIC");
  environment.Set("LANG", "de_DE.UTF-8");
  SetDecimalSeparator('.');
  EXPECT_EQ(RefreshDecimalSeparator(), ',');
  EXPECT_EQ(TextToReal("4,2"), Extended(4.2L));
  EXPECT_THROW(TextToReal("4.2"), EConvertError);

  // LC_NUMERIC outranks LANG, LC_ALL outranks both.
  environment.Set("LC_NUMERIC", "C");
  EXPECT_EQ(RefreshDecimalSeparator(), '.');
  environment.Set("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(RefreshDecimalSeparator(), ',');
  environment.Set("LC_ALL", "C.UTF-8");
  EXPECT_EQ(RefreshDecimalSeparator(), '.');

  // Only the C locale's own names go without loading: a locale whose name merely begins like
  // one of them is read.
  std::filesystem::copy(folder_ / "de_DE.UTF-8", folder_ / "C.UTF-8@komma");
  environment.Set("LC_ALL", "C.UTF-8@komma");
  EXPECT_EQ(RefreshDecimalSeparator(), ',');
}

// A C.UTF-8 that LOCPATH holds is read as well; the built-in C locale's names never are. A
// test of its own: the C library keeps what it once found (or did not find) under a name.
TEST_F(GermanLocaleTest, ACUtf8InTheLocalePathIsRead) {
  for (const char* name : {"C.UTF-8", "C.utf8", "C", "POSIX"}) {
    std::filesystem::copy(folder_ / "de_DE.UTF-8", folder_ / name);
  }
  TEnvironmentOverride environment;
  environment.Set("LOCPATH", folder_.c_str());
  environment.Unset("LC_NUMERIC");
  environment.Unset("LANG");
  const std::pair<const char*, char> cases[] = {
      {"C.UTF-8", ','}, {"C.utf8", ','}, {"C", '.'}, {"POSIX", '.'}};
  for (const auto& [name, separator] : cases) {
    environment.Set("LC_ALL", name);
    SetDecimalSeparator('?');
    EXPECT_EQ(RefreshDecimalSeparator(), separator) << name;
  }
}

}  // namespace
}  // namespace drahtolin
