#pragma once

namespace drahtolin::headspanmessage {

// The input messages of a run, shown as they stand (the message box adds no period).
inline constexpr const char* FileNameMissing = "Du solltest einen Dateinamen eingeben";
inline constexpr const char* InputMissing = "Bitte Eingabe machen!";
inline constexpr const char* SagIsZero = "Hier darf keine Null stehen!";
inline constexpr const char* SpanIsZero = "Bitte Gleisabstände eingeben!";

}  // namespace drahtolin::headspanmessage
