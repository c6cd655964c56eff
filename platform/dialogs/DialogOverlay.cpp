/*
 * Draws the alert and the activity indicator over the frame and finds which alert button a press
 * hits. Drawing and hit testing both go through layoutAlert, so the buttons respond exactly where
 * they are drawn. Coordinates are screen pixels with y pointing up, and rectangles hold left,
 * bottom, right and top. Vertices are appended to the frame's overlay list first and then closed
 * into a batch per texture. The dialog system owns the state; this code reads it and reports the
 * pressed title back.
 */
#include "platform/dialogs/DialogOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/DrawContributor.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/UIGeometry.h"

namespace eng {

namespace {

using arbook::ui::BitmapFont;

// Sizes in pixels for a 720-pixel-high screen; they are multiplied by the text scale before use.
constexpr float kTitleSize = 30, kMessageSize = 24, kPadding = 24, kButtonHeight = 56;
constexpr float kMaxBoxWidth = 620;
const glm::vec4 kDim{0, 0, 0, 0.45f}, kBox{0.97f, 0.97f, 0.97f, 1}, kButton{0.88f, 0.9f, 0.93f, 1};
const glm::vec4 kTitleInk{0.1f, 0.1f, 0.1f, 1}, kMessageInk{0.25f, 0.25f, 0.25f, 1},
    kButtonInk{0.05f, 0.45f, 0.8f, 1};

const BitmapFont* overlayFont() {
  if (!Engine::hasCurrent()) return nullptr;
  const std::string path = engine().config().value("overlayFont", std::string("GUI/HD/UIFont"));
  return Resources::load<BitmapFont>(path).get();
}

// Without a font every character counts as half its size in width, so the layout, and with it the
// buttons, still works.
float advance(const BitmapFont* font, char32_t c, float size) {
  return font ? float(font->advance(c)) * size / float(font->size) : size * 0.5f;
}

float width(const BitmapFont* font, std::u32string_view line, float size) {
  float w = 0;
  for (char32_t c : line) w += advance(font, c, size);
  return w;
}

// Greedy word wrap to a width; line breaks in the text are kept.
std::vector<std::u32string> wrap(const BitmapFont* font, const std::string& text, float size,
                                 float maxWidth) {
  std::vector<std::u32string> lines;
  std::u32string line, word;
  // Adds the finished word to the line, or starts a new line with it when the two do not fit.
  // Without a font, size 24 makes a character 12 wide: at a limit of 100, "hello" (60) fits,
  // "hello big" (108) does not, so "big" moves down. A word too wide on its own is left unbroken.
  // Empty words are ignored, so runs of spaces shrink to one.
  auto flushWord = [&] {
    if (word.empty()) return;
    std::u32string joined = line.empty() ? word : line + U' ' + word;
    if (!line.empty() && width(font, joined, size) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (char32_t c : arbook::ui::decodeUtf8(text)) {
    if (c == U' ' || c == U'\n') {
      flushWord();
      // Pushed even when empty, so blank lines in the text keep their height.
      if (c == U'\n') lines.push_back(line), line.clear();
    } else {
      word.push_back(c);
    }
  }
  flushWord();
  // Empty text still gives one empty line, so an alert without a title reserves that line's
  // height.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Two triangles sharing the diagonal from bottom left to top right.
void quad(glm::vec4 r, glm::vec4 color, std::vector<UiVertex>& out) {
  const UiVertex bl{{r.x, r.y, 0}, {0, 0}, color}, tl{{r.x, r.w, 0}, {0, 1}, color},
      tr{{r.z, r.w, 0}, {1, 1}, color}, br{{r.z, r.y, 0}, {1, 0}, color};
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Covers the vertices appended since `first`. It has to be called before vertices for another
// texture are added, or they would fall into this batch.
void addBatch(DrawList& frame, std::shared_ptr<const Texture> texture, std::size_t first) {
  const auto count = std::uint32_t(frame.overlayVertices.size() - first);
  if (count == 0) return;
  UiBatch batch;
  batch.texture = std::move(texture);
  batch.firstVertex = std::uint32_t(first);
  batch.vertexCount = count;
  frame.overlayBatches.push_back(std::move(batch));
}

void text(DrawList& frame, const BitmapFont* font, const std::u32string& line, float size,
          float centreX, float top, glm::vec4 ink) {
  if (!font) return;
  const float scale = size / float(font->size);
  // Half the line's width to the left of the centre, so the line is centred on centreX.
  const float left = centreX - arbook::ui::textLineWidth(*font, line, scale) * 0.5f;
  arbook::ui::appendTextLine(*font, line, scale, 0, left, top, ink, frame.overlayVertices);
}

void drawAlert(DrawList& frame, const Alert& alert, const BitmapFont* font) {
  const glm::ivec2 screen{frame.screenWidth, frame.screenHeight};
  const AlertLayout layout = layoutAlert(alert, screen, font);
  std::size_t first = frame.overlayVertices.size();
  quad({0, 0, screen.x, screen.y}, kDim, frame.overlayVertices);
  quad(layout.box, kBox, frame.overlayVertices);
  for (const OverlayButton& b : layout.buttons) quad(b.rect, kButton, frame.overlayVertices);
  // The plain quads use no texture and the glyphs use the font's, hence two batches. The panels go
  // in first so that the text comes after them.
  addBatch(frame, nullptr, first);
  if (!font) return;
  first = frame.overlayVertices.size();
  const float centre = (layout.box.x + layout.box.z) * 0.5f;
  // The 1.25 line spacing must match the one in layoutAlert, or the lines would outgrow the
  // heights reserved for them.
  const float titleLine = kTitleSize * layout.textScale * 1.25f;
  const float messageLine = kMessageSize * layout.textScale * 1.25f;
  float top = layout.titleTop;
  // Lines run downwards, so `top` shrinks. The comma makes the subtraction part of the loop body;
  // a semicolon in its place would move it out of the loop.
  for (const std::u32string& line : layout.titleLines)
    text(frame, font, line, kTitleSize * layout.textScale, centre, top, kTitleInk),
        top -= titleLine;
  top = layout.messageTop;
  for (const std::u32string& line : layout.messageLines)
    text(frame, font, line, kMessageSize * layout.textScale, centre, top, kMessageInk),
        top -= messageLine;
  for (const OverlayButton& b : layout.buttons) {
    const float size = kMessageSize * layout.textScale;
    // The line's top lies a little over half the text size above the button's middle, which
    // centres the text roughly.
    const float lineTop = (b.rect.y + b.rect.w) * 0.5f + size * 0.6f;
    text(frame, font, arbook::ui::decodeUtf8(b.title), size, (b.rect.x + b.rect.z) * 0.5f, lineTop,
         kButtonInk);
  }
  addBatch(frame, font->texture, first);
}

// Twelve spokes around a point, the brightest turning once a second.
void drawActivity(DrawList& frame, const DialogSystem& dialogs, const BitmapFont* font) {
  const glm::vec2 centre{frame.screenWidth * 0.5f, frame.screenHeight * 0.5f};
  const float scale = std::clamp(float(frame.screenHeight) / 720.0f, 0.5f, 3.0f);
  std::size_t first = frame.overlayVertices.size();
  quad({centre.x - 90 * scale, centre.y - 70 * scale, centre.x + 90 * scale, centre.y + 70 * scale},
       {0, 0, 0, 0.6f}, frame.overlayVertices);
  // The fraction of the current second, from 0 up to 1. Real time keeps the wheel turning when
  // game time stands still.
  const float turn = std::fmod(Time::realtimeSinceStartup(), 1.0f);
  // Raised above the panel's middle to leave room for the caption below.
  const glm::vec2 wheel = centre + glm::vec2(0, 18 * scale);
  for (int i = 0; i < 12; ++i) {
    const float angle = float(i) / 12.0f * 6.2831853f;
    // Sine for x and cosine for y start the spokes at the top and run clockwise: spoke 0 points up
    // and spoke 3 right. `n` is perpendicular and gives the spoke its width.
    const glm::vec2 d{std::sin(angle), std::cos(angle)}, n{d.y, -d.x};
    const glm::vec2 a = wheel + d * 12.0f * scale, b = wheel + d * 28.0f * scale;
    const float w = 2.5f * scale;
    // Adding 1 keeps the value from going negative, as fmod keeps the sign. At a turn of 0.25,
    // spoke 3 has phase 0 and full opacity, while spoke 6 has phase 0.25 and opacity 0.25 + 0.75 *
    // 0.75 = 0.8125.
    const float phase = std::fmod(float(i) / 12.0f - turn + 1.0f, 1.0f);
    const glm::vec4 c{1, 1, 1, 0.25f + 0.75f * (1.0f - phase)};
    const UiVertex p0{{a - n * w, 0}, {0, 0}, c}, p1{{b - n * w, 0}, {0, 0}, c},
        p2{{b + n * w, 0}, {0, 0}, c}, p3{{a + n * w, 0}, {0, 0}, c};
    frame.overlayVertices.insert(frame.overlayVertices.end(), {p0, p1, p2, p0, p2, p3});
  }
  addBatch(frame, nullptr, first);
  // The text is preferred and the title stands in when it is empty; only one of them is shown.
  const std::string& caption =
      dialogs.activityText().empty() ? dialogs.activityTitle() : dialogs.activityText();
  if (!font || caption.empty()) return;
  first = frame.overlayVertices.size();
  text(frame, font, arbook::ui::decodeUtf8(caption), kMessageSize * scale, centre.x,
       centre.y - 24 * scale, {1, 1, 1, 1});
  addBatch(frame, font->texture, first);
}

void addOverlays(Engine& engine, DrawList& frame) {
  DialogSystem* dialogs = engine.system<DialogSystem>();
  if (!dialogs || (!dialogs->alertOnScreen() && !dialogs->activityShown())) return;
  const BitmapFont* font = overlayFont();
  // The activity goes in before the alert, so an alert shown at the same time dims it along with
  // the rest of the screen.
  if (dialogs->activityShown()) drawActivity(frame, *dialogs, font);
  if (const Alert* alert = dialogs->alertOnScreen()) drawAlert(frame, *alert, font);
}

}  // namespace

AlertLayout layoutAlert(const Alert& alert, glm::ivec2 screen, const BitmapFont* font) {
  AlertLayout layout;
  // Sized for a 720-pixel-high screen and scaled with it.
  layout.textScale = std::clamp(float(screen.y) / 720.0f, 0.5f, 3.0f);
  const float s = layout.textScale, pad = kPadding * s;
  // Narrow screens limit the box: at 720 x 1280 the scale is about 1.78 and the full width about
  // 1102, so 90 % of the screen, 648, is used.
  const float boxWidth = std::min(kMaxBoxWidth * s, float(screen.x) * 0.9f);
  const float textWidth = boxWidth - 2 * pad;
  layout.titleLines = wrap(font, alert.title, kTitleSize * s, textWidth);
  layout.messageLines = wrap(font, alert.message, kMessageSize * s, textWidth);
  const float titleHeight = float(layout.titleLines.size()) * kTitleSize * s * 1.25f;
  const float messageHeight = float(layout.messageLines.size()) * kMessageSize * s * 1.25f;
  const float buttonHeight = kButtonHeight * s;
  // Stacked from the top: padding, title, half padding, message, padding, buttons, padding. At
  // scale 1 with one line each, that is 24 + 37.5 + 12 + 30 + 24 + 56 + 24 = 207.5.
  const float boxHeight = pad + titleHeight + pad * 0.5f + messageHeight + pad + buttonHeight + pad;
  const glm::vec2 centre{screen.x * 0.5f, screen.y * 0.5f};
  layout.box = {centre.x - boxWidth * 0.5f, centre.y - boxHeight * 0.5f, centre.x + boxWidth * 0.5f,
                centre.y + boxHeight * 0.5f};
  layout.titleTop = layout.box.w - pad;
  layout.messageTop = layout.titleTop - titleHeight - pad * 0.5f;
  // At least 1, so that an alert without buttons does not divide by zero.
  const float count = float(std::max<std::size_t>(alert.buttons.size(), 1));
  const float gap = pad * 0.5f;
  // Buttons share the text width equally, in list order from the left. On a 1280 x 720 screen the
  // width is 572 and the gap 12, so two buttons get 280 each and span 354 to 634 and 646 to 926.
  const float each = (textWidth - gap * (count - 1)) / count;
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
    const float left = layout.box.x + pad + float(i) * (each + gap);
    layout.buttons.push_back(
        {alert.buttons[i],
         {left, layout.box.y + pad, left + each, layout.box.y + pad + buttonHeight}});
  }
  return layout;
}

std::optional<std::string> alertButtonAt(const Alert& alert, glm::ivec2 screen,
                                         const BitmapFont* font, glm::vec2 point) {
  // The layout is computed afresh with the same screen size and font as the drawing. Edges count
  // as inside, while the gaps between buttons hit nothing.
  for (const OverlayButton& b : layoutAlert(alert, screen, font).buttons)
    if (point.x >= b.rect.x && point.x <= b.rect.z && point.y >= b.rect.y && point.y <= b.rect.w)
      return b.title;
  return std::nullopt;
}

bool pressDialogOverlay(glm::vec2 point) {
  if (!Engine::hasCurrent()) return false;
  DialogSystem* dialogs = engine().system<DialogSystem>();
  const Alert* alert = dialogs ? dialogs->alertOnScreen() : nullptr;
  if (!alert) return false;
  const glm::ivec2 screen{engine().screen().width, engine().screen().height};
  if (auto title = alertButtonAt(*alert, screen, overlayFont(), point)) {
    const std::string pressed = *title;  // the alert goes away while it is pressed
    dialogs->pressButton(pressed);
  }
  // True even when no button was hit: an open alert takes every press, so nothing beneath it
  // should react. The activity indicator alone does not take presses.
  return true;
}

// Needed for drawing only; pressDialogOverlay works without it.
void registerDialogOverlay() {
  addDrawContributor({nullptr, addOverlays});
}

}  // namespace eng
