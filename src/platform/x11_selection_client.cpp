#include "platform/x11_selection_client.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/event_loop_wait.h"

namespace velnor {
namespace {

constexpr int kPollMs = 1;

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string utf8;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xc0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return utf8;
}

int Remaining(const QElapsedTimer& timer, int timeout_ms) {
  return std::max(0, timeout_ms - static_cast<int>(timer.elapsed()));
}

}  // namespace

X11SelectionClient::X11SelectionClient() {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) return;
  window_ = xcb_generate_id(connection_);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, RootWindow(connection_), 0, 0, 1, 1,
                    0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &events);
  clipboard_ = InternAtom(connection_, "CLIPBOARD");
  transfer_ = InternAtom(connection_, "VELNOR_SELECTION");
  targets_ = InternAtom(connection_, "TARGETS");
  timestamp_ = InternAtom(connection_, "TIMESTAMP");
  incr_ = InternAtom(connection_, "INCR");
  utf8_string_ = InternAtom(connection_, "UTF8_STRING");
  for (const char* name : {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE",
                           "INSERT_SELECTION", "INSERT_PROPERTY"})
    meta_targets_.push_back(InternAtom(connection_, name));
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { HandleEvents(); });
}

X11SelectionClient::~X11SelectionClient() {
  notifier_.reset();
  xcb_disconnect(connection_);
}

xcb_window_t X11SelectionClient::Owner(xcb_atom_t selection) {
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                    nullptr),
      &std::free);
  HandleEvents();
  return reply ? reply->owner : XCB_NONE;
}

void X11SelectionClient::HandleEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    switch (event->response_type & 0x7f) {
      case XCB_SELECTION_NOTIFY: {
        const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        notification_ = Notification{notify->selection, notify->target, notify->property};
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (change->window != window_) break;
        if (change->atom == XCB_ATOM_WM_NAME) property_time_ = change->time;
        if (change->atom == transfer_ && change->state == XCB_PROPERTY_NEW_VALUE)
          ++transfer_changes_;
        break;
      }
      case XCB_SELECTION_REQUEST:
        Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        break;
      case XCB_SELECTION_CLEAR: {
        const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
        std::erase_if(offered_, [&](const Offered& o) { return o.selection == clear->selection; });
        break;
      }
      default:
        break;
    }
    std::free(event);
  }
  xcb_flush(connection_);
}

xcb_timestamp_t X11SelectionClient::ServerTime() {
  // Appending nothing to a property still changes it, and the server stamps
  // the notification with its current time (the ICCCM way to learn it).
  property_time_.reset();
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection_);
  WaitUntil(
      [this] {
        HandleEvents();
        return property_time_.has_value();
      },
      1000, kPollMs);
  return property_time_.value_or(XCB_CURRENT_TIME);
}

std::optional<PropertyValue> X11SelectionClient::Convert(xcb_atom_t selection, xcb_atom_t target,
                                                         int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  xcb_delete_property(connection_, window_, transfer_);
  const xcb_timestamp_t time = ServerTime();
  notification_.reset();
  transfer_changes_ = 0;
  xcb_convert_selection(connection_, window_, selection, target, transfer_, time);
  xcb_flush(connection_);
  const bool answered = WaitUntil(
      [&] {
        HandleEvents();
        return notification_ && notification_->selection == selection &&
               notification_->target == target;
      },
      Remaining(timer, timeout_ms), kPollMs);
  if (!answered || notification_->property == XCB_NONE) return std::nullopt;

  auto value = GetProperty(connection_, window_, transfer_, true);
  if (!value || value->type != incr_) return value;
  // A large transfer comes in pieces, each announced by a new value of the
  // property, and ends with an empty one.
  PropertyValue whole;
  for (;;) {
    const int seen = transfer_changes_;
    const bool more = WaitUntil(
        [&] {
          HandleEvents();
          return transfer_changes_ > seen;
        },
        Remaining(timer, timeout_ms), kPollMs);
    if (!more) return std::nullopt;
    auto piece = GetProperty(connection_, window_, transfer_, true);
    if (!piece) continue;
    if (piece->bytes.empty()) return whole;
    whole.type = piece->type;
    whole.format = piece->format;
    whole.bytes += piece->bytes;
  }
}

std::optional<std::string> X11SelectionClient::Text(xcb_atom_t selection, int timeout_ms) {
  if (Owner(selection) == XCB_NONE) return std::nullopt;
  QElapsedTimer timer;
  timer.start();
  if (auto text = Convert(selection, utf8_string_, timeout_ms)) return text->bytes;
  if (timer.elapsed() >= timeout_ms) return std::nullopt;
  if (auto text = Convert(selection, XCB_ATOM_STRING, Remaining(timer, timeout_ms)))
    return Latin1ToUtf8(text->bytes);
  return std::nullopt;
}

SavedSelection X11SelectionClient::Save(xcb_atom_t selection, int timeout_ms) {
  const xcb_window_t owner = Owner(selection);
  if (owner == XCB_NONE) return {};
  if (owner == window_) {
    for (const Offered& o : offered_)
      if (o.selection == selection) return o.data;
  }
  QElapsedTimer timer;
  timer.start();
  SavedSelection saved;
  saved.had_owner = true;
  const auto targets = Convert(selection, targets_, timeout_ms);
  if (!targets || targets->format != 32) return saved;
  std::vector<xcb_atom_t> atoms(targets->bytes.size() / 4);
  targets->bytes.copy(reinterpret_cast<char*>(atoms.data()), atoms.size() * 4);
  for (xcb_atom_t target : atoms) {
    if (std::find(meta_targets_.begin(), meta_targets_.end(), target) != meta_targets_.end())
      continue;
    if (std::any_of(saved.targets.begin(), saved.targets.end(),
                    [&](const auto& t) { return t.first == target; }))
      continue;
    if (timer.elapsed() >= timeout_ms) break;
    if (auto data = Convert(selection, target, Remaining(timer, timeout_ms)))
      saved.targets.emplace_back(target, std::move(*data));
  }
  return saved;
}

void X11SelectionClient::Clear(xcb_atom_t selection) {
  std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
  xcb_set_selection_owner(connection_, XCB_NONE, selection, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

void X11SelectionClient::Offer(xcb_atom_t selection, SavedSelection saved) {
  if (!saved.had_owner) {
    Clear(selection);
    return;
  }
  const xcb_timestamp_t since = ServerTime();
  std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
  offered_.push_back({selection, since, std::move(saved)});
  xcb_set_selection_owner(connection_, window_, selection, since);
  xcb_flush(connection_);
  if (Owner(selection) != window_)
    std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
}

void X11SelectionClient::Answer(const xcb_selection_request_event_t& request) {
  xcb_selection_notify_event_t reply{};
  reply.response_type = XCB_SELECTION_NOTIFY;
  reply.time = request.time;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.property = XCB_NONE;
  // Old clients leave the property to us: the target names it.
  const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;

  const auto offer = std::find_if(offered_.begin(), offered_.end(),
                                  [&](const Offered& o) { return o.selection == request.selection; });
  if (offer != offered_.end()) {
    if (request.target == targets_) {
      std::vector<xcb_atom_t> atoms = {targets_, timestamp_};
      for (const auto& [target, value] : offer->data.targets) atoms.push_back(target);
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                          atoms.data());
      reply.property = property;
    } else if (request.target == timestamp_) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_INTEGER, 32, 1, &offer->since);
      reply.property = property;
    } else {
      for (const auto& [target, value] : offer->data.targets) {
        if (target != request.target) continue;
        const std::uint32_t units =
            static_cast<std::uint32_t>(value.bytes.size() / std::max(1, value.format / 8));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            value.type, value.format, units, value.bytes.data());
        reply.property = property;
        break;
      }
    }
  }
  xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&reply));
  xcb_flush(connection_);
}

}  // namespace velnor
