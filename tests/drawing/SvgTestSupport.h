#pragma once

#include <expat.h>
#include <png.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Reading back what a drawing wrote: the SVG through expat, the PNG that rsvg-convert renders
// from it through libpng, and the points of an object file.
namespace drahtolin::testsupport {

struct TSvgElement {
  std::string Name;
  std::map<std::string, std::string> Attributes;
  std::string Text;  // the character data directly inside
};

struct TSvgDocument {
  bool WellFormed = false;
  std::string Error;
  std::vector<TSvgElement> Elements;  // in document order, the root first

  std::vector<const TSvgElement*> Named(const std::string& name) const {
    std::vector<const TSvgElement*> found;
    for (const TSvgElement& element : Elements) {
      if (element.Name == name) {
        found.push_back(&element);
      }
    }
    return found;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TSvgElement* text : Named("text")) {
      texts.push_back(text->Text);
    }
    return texts;
  }
};

inline TSvgDocument ParseSvg(const std::string& document) {
  struct TState {
    TSvgDocument Parsed;
    std::vector<std::size_t> Open;
  } state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<TState*>(data);
        TSvgElement element;
        element.Name = name;
        for (int i = 0; attributes[i] != nullptr; i += 2) {
          element.Attributes[attributes[i]] = attributes[i + 1];
        }
        s.Open.push_back(s.Parsed.Elements.size());
        s.Parsed.Elements.push_back(std::move(element));
      },
      [](void* data, const XML_Char*) { static_cast<TState*>(data)->Open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<TState*>(data);
    if (!s.Open.empty()) {
      s.Parsed.Elements[s.Open.back()].Text.append(text, static_cast<std::size_t>(length));
    }
  });
  const bool parsed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  state.Parsed.WellFormed = parsed;
  if (!parsed) {
    state.Parsed.Error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " in line " +
                         std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return state.Parsed;
}

inline double NumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// "x,y x,y ..." of a polygon or polyline.
inline std::vector<std::pair<double, double>> PointsOf(const std::string& list) {
  std::vector<std::pair<double, double>> points;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string::npos) {
      end = list.size();
    }
    const std::string pair = list.substr(start, end - start);
    const std::size_t comma = pair.find(',');
    points.emplace_back(NumberOf(pair.substr(0, comma)), NumberOf(pair.substr(comma + 1)));
    start = end + 1;
  }
  return points;
}

// The x and y of each point record of an object file, in file order.
inline std::vector<std::pair<double, double>> ObjectFilePoints(
    const std::vector<std::string>& lines) {
  const std::string marker = "Vekt=\"";
  std::vector<std::pair<double, double>> points;
  for (const std::string& line : lines) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
      continue;
    }
    const std::size_t x = at + marker.size();
    const std::size_t semicolon = line.find(';', x);
    const std::size_t next = line.find(';', semicolon + 1);
    points.emplace_back(
        NumberOf(std::string_view(line).substr(x, semicolon - x)),
        NumberOf(std::string_view(line).substr(semicolon + 1, next - semicolon - 1)));
  }
  return points;
}

// An image as rows of RGB pixels.
struct TRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Pixels;

  // How many pixels lie within tolerance of the colour in each channel.
  int Count(int red, int green, int blue, int tolerance) const {
    int count = 0;
    for (std::size_t i = 0; i + 2 < Pixels.size(); i += 3) {
      if (std::abs(Pixels[i] - red) <= tolerance && std::abs(Pixels[i + 1] - green) <= tolerance &&
          std::abs(Pixels[i + 2] - blue) <= tolerance) {
        ++count;
      }
    }
    return count;
  }
};

// Renders the SVG file with rsvg-convert (bounded by timeout) and reads the PNG back; false
// when either step fails.
inline bool RenderSvg(const std::filesystem::path& svg, TRgbImage& image) {
  const std::filesystem::path png = std::filesystem::path(svg).replace_extension(".png");
  const std::string command =
      "timeout 60 rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'";
  if (std::system(command.c_str()) != 0) {
    return false;
  }
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&read, png.c_str()) == 0) {
    return false;
  }
  read.format = PNG_FORMAT_RGB;
  image.Width = static_cast<int>(read.width);
  image.Height = static_cast<int>(read.height);
  image.Pixels.resize(PNG_IMAGE_SIZE(read));
  // Transparent parts are composed onto white, as a viewer shows them.
  png_color white{255, 255, 255};
  const bool finished = png_image_finish_read(&read, &white, image.Pixels.data(), 0, nullptr) != 0;
  png_image_free(&read);
  return finished;
}

}  // namespace drahtolin::testsupport
