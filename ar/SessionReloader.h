// Restarts the AR session from a button: the session object is destroyed and, a frame later, a
// new one is made from the template.
#pragma once

#include "platform/ar/ArSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace arbook {

class SessionReloader : public eng::Component {
 public:
  eng::Ref<eng::ArSession> session;
  eng::TemplateRef sessionPrefab;

  void ReloadSession();

 private:
  eng::Routine reload();
};

}  // namespace arbook
