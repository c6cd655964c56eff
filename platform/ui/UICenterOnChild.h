#pragma once
// Put on the content of a scroll view (the grid or table holding the entries): when a drag ends it
// springs the view so that the child nearest the window's centre sits in the centre, and it can
// centre on a given child. onCenter is raised with the child as soon as it becomes the centred
// one; onFinished runs when the spring arrives. It first centres when it starts (after the
// scene's components woke and subscribed) and again whenever it is enabled.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UICallbackList.h"

namespace arbook::ui {

class UIScrollView;

class UICenterOnChild : public eng::Component {
 public:
  float springStrength = 8;
  eng::Event<eng::ObjectRef> onCenter;
  UICallbackList onFinished;

  // The child last centred (none before the first centring, or once it is gone).
  eng::ObjectRef centeredObject() const { return centered_; }
  // Centres the active child nearest the window's centre.
  void recenter();
  // Centres a child (or any object below the content).
  void centerOn(eng::Transform& target);
  UIScrollView* scrollView() const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool started_ = false;
  eng::ObjectRef centered_;
  eng::SubscriptionId dragFinished_ = 0;
  eng::Ref<UIScrollView> subscribedTo_;
};

}  // namespace arbook::ui
