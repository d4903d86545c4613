#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// How the settings window holds a parameter.
enum class ParameterKind {
    Text, ///< a text field holding the number as typed
    List, ///< a drop-down list; the value is the selected position
    Option, ///< an option button; the value is whether it is set
};

/// One calculation parameter.
struct ParameterDef
{
    std::string_view key; ///< name in the parameter file (case-sensitive)
    std::string_view control; ///< name of the control in FormCFG
    std::string_view caption; ///< label in the settings window
    std::string_view unit; ///< unit label; empty for none
    std::string_view defaultText; ///< factory value
    std::string_view format; ///< decimals kept on every read and write
    ParameterKind kind;
};

inline constexpr std::size_t kParameterCount = 22;

/// The parameter file key of the crack-check switch and of its complement, which is written
/// with the defaults only and never read back.
inline constexpr std::string_view kCrackCheckKey = "RSVFISSOK";
inline constexpr std::string_view kCrackCheckOffKey = "RSVFISSNOK";

/// The 22 parameters in the order their defaults are written to the parameter file.
const std::array<ParameterDef, kParameterCount> &ParameterTable();

/// The parameter with this file key or control name; null when there is none.
const ParameterDef *FindParameter(std::string_view keyOrControl);
