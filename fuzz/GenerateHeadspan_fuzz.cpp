// Fuzzes whole generate runs through an in-memory file with injected failures. The input:
//   byte 0     bit 0 separator "." (else ","), bit 1 the file is a console, bit 2 creating
//              fails, bit 3 closing fails;
//   bytes 1-2  the Write call that fails, little-endian, 0 for none;
//   byte 3     picks the error numbers of the failures;
//   the rest   file name, sag, contact-wire height, distance and gaps 1 to 21, one per line
//              ("\n"); texts not given keep the window's defaults. Text after gap 21's line
//              gives stagger, one text per track, one per line.
// A run must end with the file written, one notice, or one of the four errors, and leave
// the file as that end promises; the same texts run again without failures tell what the
// file would have held.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "arith/CheckedArithmetic.h"
#include "fuzz/FuzzCheck.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "objectfile/InOutError.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin::fuzz {
namespace {

using testsupport::TMemoryFileApi;
using testsupport::TRecordingHost;

// Error numbers the platform's file calls answer, Windows-style.
constexpr int ErrorCodes[] = {errorcode::DiskFull,
                              errorcode::AccessDenied,
                              errorcode::PathNotFound,
                              errorcode::SharingViolation,
                              87,
                              109,
                              1117,
                              10000 + 28};
constexpr std::size_t ErrorCodeCount = sizeof ErrorCodes / sizeof ErrorCodes[0];
constexpr std::size_t HeaderSize = 4;
// What a file holds before a run: a run that ends before creating it leaves these bytes.
const std::string ExistingBytes = "existing bytes\r\n";

THeadspanInput InputFrom(std::string_view lines) {
  THeadspanInput input;
  std::string* fields[4 + GapCount] = {&input.FileNameText, &input.SagText,
                                       &input.ContactWireHeightText, &input.WireDistanceText};
  for (int gap = 0; gap < GapCount; ++gap) {
    fields[4 + gap] = &input.GapTexts[gap];
  }
  // Takes the next line into text; false when the input ends with it.
  const auto next = [&lines](std::string& text) {
    const std::size_t end = lines.find('\n');
    text = std::string(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    return end != std::string_view::npos;
  };
  for (std::string* field : fields) {
    if (!next(*field)) {
      return input;
    }
  }
  input.StaggerGiven = !lines.empty();
  for (int track = 0; track < TrackCount && input.StaggerGiven; ++track) {
    if (!next(input.StaggerTexts[track])) {
      break;
    }
  }
  return input;
}

enum class TOutcome { Written, Notice, ConvertError, ArithmeticError, InOutError };

struct TRun {
  TMemoryFileApi Api;
  TRecordingHost Host;
  TOutcome Outcome = TOutcome::Written;
  int ErrorCode = 0;
};

// Runs and sorts out how the run ended; any other exception is a finding.
void Run(THeadspanInput& input, TRun& run) {
  run.Api.Contents = ExistingBytes;
  try {
    GenerateHeadspan(input, run.Host, run.Api);
    run.Outcome = run.Host.Notices.empty() ? TOutcome::Written : TOutcome::Notice;
  } catch (const EConvertError&) {
    run.Outcome = TOutcome::ConvertError;
  } catch (const EOverflow&) {
    run.Outcome = TOutcome::ArithmeticError;
  } catch (const EZeroDivide&) {
    run.Outcome = TOutcome::ArithmeticError;
  } catch (const EInOutError& e) {
    run.Outcome = TOutcome::InOutError;
    run.ErrorCode = e.ErrorCode;
  } catch (...) {
    Check(false, "only EConvertError, EInOutError, EOverflow and EZeroDivide pass out of a run");
  }
  for (const auto& [gap, text] : run.Host.GapSettings) {
    Check(gap >= 2 && gap <= GapCount && text == "0", "the normalisation only sets gaps to \"0\"");
  }
}

// N: the leading gaps that are not "0" after the normalisation.
int SegmentCount(const THeadspanInput& input) {
  int n = 0;
  while (n < GapCount && input.GapTexts[n] != "0") {
    ++n;
  }
  return n;
}

// Lines ending in CR LF, and no other CR or LF anywhere.
bool IsCrLfLines(const std::string& bytes, int lines) {
  const std::size_t crs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  const std::size_t lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (crs != static_cast<std::size_t>(lines) || lfs != crs || !bytes.ends_with("\r\n")) {
    return false;
  }
  for (std::size_t i = bytes.find('\r'); i != std::string::npos; i = bytes.find('\r', i + 1)) {
    if (bytes[i + 1] != '\n') {
      return false;
    }
  }
  return true;
}

void CheckRun(const std::uint8_t* data, std::size_t size) {
  if (size < HeaderSize) {
    return;
  }
  const std::uint8_t flags = data[0];
  const int failingWrite = data[1] | (data[2] << 8);
  const int createError = ErrorCodes[data[3] % ErrorCodeCount];
  const int writeError = ErrorCodes[(data[3] + 1u) % ErrorCodeCount];
  const int closeError = ErrorCodes[(data[3] + 2u) % ErrorCodeCount];
  SetDecimalSeparator((flags & 1) != 0 ? '.' : ',');
  const THeadspanInput original = InputFrom(
      std::string_view(reinterpret_cast<const char*>(data) + HeaderSize, size - HeaderSize));

  TRun failing;
  failing.Api.CharacterDevice = (flags & 2) != 0;
  failing.Api.CreateError = (flags & 4) != 0 ? createError : 0;
  failing.Api.CloseError = (flags & 8) != 0 ? closeError : 0;
  failing.Api.FailingWrite = failingWrite;
  failing.Api.WriteError = writeError;
  THeadspanInput input = original;
  Run(input, failing);
  TRun clean;
  THeadspanInput cleanInput = original;
  Run(cleanInput, clean);

  const TMemoryFileApi& api = failing.Api;
  const bool created = api.CreateCalls == 1 && api.CreateError == 0;
  const bool writeFailed = failingWrite != 0 && api.WriteCalls >= failingWrite;
  Check(failing.Host.GapSettings == clean.Host.GapSettings && input.GapTexts == cleanInput.GapTexts,
        "the normalisation does not depend on the file");
  Check(api.CreateCalls <= 1, "a run creates its file once at the most");
  Check(api.CloseCalls == (created ? 1 : 0),
        "a created file is closed once, whatever ends the run");
  Check(failing.Host.Notices.size() == (failing.Outcome == TOutcome::Notice ? 1u : 0u),
        "a run shows one notice or none");
  if (!created) {
    Check(api.Contents == ExistingBytes, "a run that creates no file leaves it alone");
  }
  const bool failureMet = (api.CreateCalls == 1 && api.CreateError != 0) || writeFailed ||
                          (created && api.CloseError != 0);
  if (!failureMet) {
    Check(failing.Outcome == clean.Outcome && failing.ErrorCode == clean.ErrorCode,
          "a failure that is never met changes nothing");
  }

  switch (failing.Outcome) {
    case TOutcome::Written: {
      Check(created && !writeFailed && api.CloseError == 0, "a run succeeds only without failures");
      const int n = SegmentCount(input);
      // Each registration arm adds four point records and a face: 15 lines.
      const int arms = input.StaggerGiven ? 15 * (n - 1) : 0;
      Check(IsCrLfLines(api.Contents, 24 * n + 25 + arms),
            "a written file is 24N + 25 CR LF lines, and 15 more for each arm");
      break;
    }
    case TOutcome::Notice:
    case TOutcome::ConvertError:
      Check(api.CreateCalls == 0, "a notice or a conversion error comes before the file");
      break;
    case TOutcome::ArithmeticError:
      break;
    case TOutcome::InOutError:
      Check(failing.ErrorCode == errorcode::FileNameTooLong || failing.ErrorCode == createError ||
                failing.ErrorCode == writeError || failing.ErrorCode == closeError,
            "a file error carries the number of a failed call");
      if (writeFailed) {
        Check(failing.ErrorCode == writeError, "a failed write is reported before a failed close");
      }
      break;
  }

  if (created) {
    // The bytes of the same run without failures, or the blocks written before the failure.
    Check(clean.Api.Contents.starts_with(api.Contents),
          "the file holds the beginning of what the run writes");
    if (!writeFailed) {
      Check(api.Contents == clean.Api.Contents, "a file without a failed write is complete");
    } else if (!api.CharacterDevice) {
      Check(api.Contents.size() % TTextFileWriter::BufferSize == 0,
            "after a failed write the file holds whole blocks of 128 bytes");
    } else {
      // A console gets each line at its end, a longer one in blocks of 128 bytes before.
      const std::size_t lastLineEnd = api.Contents.rfind("\r\n");
      const std::size_t lineStart = lastLineEnd == std::string::npos ? 0 : lastLineEnd + 2;
      Check((api.Contents.size() - lineStart) % TTextFileWriter::BufferSize == 0,
            "after a failed write a console holds whole lines and whole blocks of one");
    }
  }
}

}  // namespace
}  // namespace drahtolin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drahtolin::fuzz::CheckRun(data, size);
  return 0;
}
