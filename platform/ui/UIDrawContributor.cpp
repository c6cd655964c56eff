// The UI kit's part of a frame: every visible widget a camera's culling mask lets it see, drawn
// over the camera's meshes panel by panel (panel depth first, then widget depth, then the order
// widgets came into the scene), each panel's alpha applied, cut to its clipping panels' regions.
// Neighbours in that order that share a picture and a clip region make one batch: one draw call.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContributor.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

namespace {

struct Entry {
  const UIWidget* widget;
  const UIPanel* panel;
  int panelDepth, panelOrder, widgetDepth;
  std::size_t order;
};

// The clip region of every clipping panel above a widget, in target pixels; false when the widget
// lies under no clipping panel.
bool clipRect(const UIPanel* panel, const eng::CameraPass& pass, glm::ivec4& rect) {
  bool clipped = false;
  glm::vec2 low{-1e9f}, high{1e9f};
  for (const UIPanel* p = panel; p; p = p->parentPanel()) {
    if (!p->clips()) continue;
    glm::vec2 a{1e9f}, b{-1e9f};
    for (const glm::vec3& corner : p->worldCorners()) {
      const glm::vec2 pixel = eng::passPixel(pass, corner);
      a = glm::min(a, pixel), b = glm::max(b, pixel);
    }
    low = glm::max(low, a), high = glm::min(high, b);
    clipped = true;
  }
  if (!clipped) return false;
  const int x0 = int(std::lround(low.x)), y0 = int(std::lround(low.y));
  rect = {x0, y0, std::max(0, int(std::lround(high.x)) - x0),
          std::max(0, int(std::lround(high.y)) - y0)};
  return true;
}

void addWidgets(eng::Engine&, const eng::Camera& camera, eng::CameraPass& pass) {
  UISystem* ui = UISystem::current();
  if (!ui) return;
  std::vector<Entry> entries;
  std::map<const UIPanel*, int> panelOrder;
  const std::vector<UIWidget*>& widgets = ui->widgets();
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const UIWidget* w = widgets[i];
    if (!w->isActiveAndEnabled() || !camera.rendersLayer(w->sceneObject().layer())) continue;
    if (w->finalAlpha() < 0.001f) continue;
    const UIPanel* panel = w->panel();
    auto [it, added] = panelOrder.emplace(panel, int(panelOrder.size()));
    entries.push_back({w, panel, panel ? panel->depth : 0, it->second, w->depth, i});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
    return a.widgetDepth < b.widgetDepth;
  });

  std::map<const UIPanel*, std::pair<bool, glm::ivec4>> clips;
  for (const Entry& e : entries) {
    const UIWidget& w = *e.widget;
    const glm::vec4 color(glm::vec3(w.color), w.finalAlpha());
    WidgetGeometry geometry = widgetGeometry(w, color);
    if (geometry.vertices.empty()) continue;
    auto clip = clips.find(e.panel);
    if (clip == clips.end()) {
      glm::ivec4 rect{0};
      const bool clipped = clipRect(e.panel, pass, rect);
      clip = clips.emplace(e.panel, std::pair{clipped, rect}).first;
    }
    const auto [clipped, rect] = clip->second;
    if (clipped && (rect.z <= 0 || rect.w <= 0)) continue;

    const glm::mat4 toWorld = eng::worldMatrixOf(w.transform());
    const auto first = std::uint32_t(pass.uiVertices.size());
    for (eng::UiVertex v : geometry.vertices) {
      v.position = glm::vec3(toWorld * glm::vec4(v.position, 1.0f));
      pass.uiVertices.push_back(v);
    }
    const auto count = std::uint32_t(geometry.vertices.size());
    if (!pass.uiBatches.empty()) {
      eng::UiBatch& last = pass.uiBatches.back();
      if (last.texture == geometry.texture && last.renderTexture == geometry.renderTexture &&
          last.clipped == clipped && (!clipped || last.clip == rect) &&
          last.firstVertex + last.vertexCount == first) {
        last.vertexCount += count;
        continue;
      }
    }
    pass.uiBatches.push_back(eng::UiBatch{std::move(geometry.texture), geometry.renderTexture,
                                          clipped, rect, first, count});
  }
}

}  // namespace

void registerUiDrawContributor() {
  eng::addDrawContributor({addWidgets, nullptr});
}

}  // namespace arbook::ui
