// What a start's command line asks of the window: a later start's request
// arrives as WM_COPYDATA and is served once the sender has its answer, so
// that the sender ends at once.
#include <string_view>

#include "win/win_form.h"
#include "win/win_instance.h"

namespace velnor {

bool WinForm::RequestArrived(const COPYDATASTRUCT& data) {
  if (data.dwData != kRequestCopyDataId) return false;
  const std::optional<InstanceRequest> request =
      DecodeRequest(std::string_view(static_cast<const char*>(data.lpData), data.cbData));
  // Bytes that are no request still come from a start: the window comes forward.
  ServeLater(request.value_or(InstanceRequest{}));
  return true;
}

void WinForm::ServeLater(const InstanceRequest& request) {
  waiting_requests_.push_back(request);
  PostMessageW(window_, kServeRequestsMessage, 0, 0);
}

void WinForm::ServeWaitingRequests() {
  while (!waiting_requests_.empty()) {
    const InstanceRequest request = waiting_requests_.front();
    waiting_requests_.pop_front();
    switch (request.action) {
      case RequestAction::kComeForward:
        form_.BringForward();
        break;
      case RequestAction::kLookUpSelection:
        // Exactly what a hot key does.
        hot_key_lookup_->Pressed();
        break;
      case RequestAction::kLookUpWord:
        form_.LookUpWord(request.word);
        break;
    }
  }
}

}  // namespace velnor
