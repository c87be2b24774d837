/*
 * Talks to the X server over xcb in two roles, as the requestor of other programs' selections and
 * as the owner of what it offers itself. Incoming events go through HandleEvents, run by the
 * socket notifier and by the waiting loops. It leaves answers in notification_, property_time_ and
 * transfer_changes_, which Convert and ServerTime reset and then wait on. Public calls go through
 * Alive first, because a reconnect replaces the windows and empties offered_ and outgoing_. Save
 * and Offer form a pair: what one collects, the other can serve again later.
 */
#include "platform/x11_selection_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/event_loop_wait.h"

namespace velnor {
namespace {

constexpr int kPollMs = 1;
// Pieces of data offered in parts: small enough to keep the server's copy
// small, large enough that a few megabytes take few round trips.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// A requestor that takes no piece for this long has given up.
constexpr qint64 kOutgoingIdleMs = 10000;
// The bytes of a ChangeProperty request ahead of its data.
constexpr std::size_t kChangePropertyHeaderBytes = 24;

// A Latin-1 byte is its own code point, so two UTF-8 bytes are enough: 0xe9 becomes 0xc3 0xa9. The
// loop variable is unsigned because a signed char above 0x7f would be negative and pass the ASCII
// test.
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

// Lets several waits share one limit: with 500 ms allowed and 620 ms gone the result is 0, not a
// negative timeout.
int Remaining(const QElapsedTimer& timer, int timeout_ms) {
  return std::max(0, timeout_ms - static_cast<int>(timer.elapsed()));
}

// Formats 8, 16 and 32 give 1, 2 and 4 bytes. The floor of 1 covers a format of 0, since callers
// divide by the result.
std::size_t UnitBytes(const PropertyValue& value) {
  return static_cast<std::size_t>(std::max(1, value.format / 8));
}

// `offset` and `length` are in bytes and must lie within the value, while the request counts
// units: 4096 bytes of format 32 go out as 1024 items.
void ChangeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                    const PropertyValue& value, std::size_t offset, std::size_t length) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, value.type, value.format,
                      static_cast<std::uint32_t>(length / UnitBytes(value)),
                      value.bytes.data() + offset);
}

// The transfer property, read and deleted when it holds at most `max_bytes`;
// left in place (and `too_large` set) when it holds more.
std::optional<PropertyValue> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, std::size_t max_bytes,
                                          bool& too_large) {
  // The request counts in units of four bytes and asks for slightly more than the limit, so that
  // an excess shows. For 65536 bytes it asks for 16385 units, or 65540 bytes: a property of 65537
  // bytes comes back longer than the limit, and a much larger one leaves bytes_after above zero.
  const auto longs = static_cast<std::uint32_t>(max_bytes / 4 + 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
          nullptr),
      &std::free);
  // A type of XCB_NONE means there is no such property. An existing but empty property still has a
  // type and is returned with no bytes, which is how Convert recognises the end of a transfer in
  // pieces.
  if (!reply || reply->type == XCB_NONE) return std::nullopt;
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
  if (reply->bytes_after > 0 || length > max_bytes) {
    too_large = true;
    return std::nullopt;
  }
  PropertyValue value;
  value.type = reply->type;
  value.format = reply->format;
  value.bytes.assign(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
  return value;
}

}  // namespace

X11SelectionClient::X11SelectionClient() {
  clock_.start();
  Connect();
}

X11SelectionClient::~X11SelectionClient() {
  // Deleted directly while the socket is still open; Disconnect would leave it to deleteLater,
  // which depends on an event loop that may no longer run.
  notifier_.reset();
  Disconnect();
}

void X11SelectionClient::Connect() {
  connection_ = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails. It stays in connection_ for Disconnect to
  // release, and window_ remains XCB_NONE, so Connected() is false.
  if (xcb_connection_has_error(connection_) != 0) return;
  window_ = xcb_generate_id(connection_);
  // Without this mask ServerTime would get no notification for window_ and would run into its
  // timeout.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, RootWindow(connection_), 0, 0, 1, 1,
                    0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &events);
  // In units of four bytes, with BIG-REQUESTS where the server has it.
  const std::size_t max_request = std::size_t{xcb_get_maximum_request_length(connection_)} * 4;
  // Rounded down to a multiple of four so that a full request holds whole units of any format. A
  // limit of 65535 units is 262140 bytes, which leaves 262116 for data.
  max_property_bytes_ = max_request > kChangePropertyHeaderBytes + 4
                            ? (max_request - kChangePropertyHeaderBytes) & ~std::size_t{3}
                            : 4;
  clipboard_ = InternAtom(connection_, "CLIPBOARD");
  transfer_ = InternAtom(connection_, "VELNOR_SELECTION");
  targets_ = InternAtom(connection_, "TARGETS");
  timestamp_ = InternAtom(connection_, "TIMESTAMP");
  incr_ = InternAtom(connection_, "INCR");
  utf8_string_ = InternAtom(connection_, "UTF8_STRING");
  // Connect runs again after a failure, so the old list must go. Save skips these targets because
  // they describe or act on the selection rather than carry its content; converting DELETE, for
  // one, asks the owner to delete it.
  meta_targets_.clear();
  for (const char* name : {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE",
                           "INSERT_SELECTION", "INSERT_PROPERTY"})
    meta_targets_.push_back(InternAtom(connection_, name));
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    // A failed connection stays readable: replace it rather than spin.
    if (Alive()) HandleEvents();
  });
}

void X11SelectionClient::Disconnect() {
  if (notifier_) {
    // This may run inside the notifier's own signal.
    notifier_->setEnabled(false);
    // The unique_ptr gives up ownership first; otherwise it would delete the notifier itself, in
    // addition to the deferred deletion.
    notifier_.release()->deleteLater();
  }
  // Closing the socket is what makes the server let go of our selections;
  // libxcb keeps it open after a failure of its own.
  if (connection_ != nullptr) xcb_disconnect(connection_);
  connection_ = nullptr;
  window_ = XCB_NONE;
  requestor_ = XCB_NONE;
  offered_.clear();
  outgoing_.clear();
  notification_.reset();
}

bool X11SelectionClient::Alive() {
  if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) return true;
  // Both facts are read before Disconnect clears them. A client that had no connection to lose
  // tries again without a message.
  const bool was_connected = Connected();
  const bool offered = !offered_.empty();
  Disconnect();
  Connect();
  if (was_connected) {
    std::fprintf(stderr, "dic_velnor: the X connection for selections failed%s; %s\n",
                 offered ? " and the clipboard it held is lost" : "",
                 Connected() ? "connected again" : "cannot connect again");
  }
  return Connected();
}

xcb_window_t X11SelectionClient::Owner(xcb_atom_t selection) {
  if (!Alive()) return XCB_NONE;
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                    nullptr),
      &std::free);
  // Waiting for the reply may have moved events from the socket into xcb's queue, where the
  // notifier does not see them. Handling them here keeps a request from another program from lying
  // there until the next traffic.
  HandleEvents();
  return reply ? reply->owner : XCB_NONE;
}

// Takes what has already arrived and does not wait for more, so it can serve as the polling step
// of a wait. Handlers only queue their requests or flush them; the flush at the end sends whatever
// is left.
void X11SelectionClient::HandleEvents() {
  if (connection_ == nullptr) return;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // The top bit marks events made with SendEvent, which is how owners deliver SelectionNotify;
    // it has to be masked off for the cases to match.
    switch (event->response_type & 0x7f) {
      case 0: {
        // A requestor gone in the middle of a transfer to it.
        const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
        // Dropping the transfers sends one more request to the dead window, which brings another
        // such error, but by then no entry matches and it ends there.
        if (error->error_code == XCB_WINDOW)
          DropOutgoing([&](const Outgoing& o) { return o.requestor == error->resource_id; });
        break;
      }
      case XCB_SELECTION_NOTIFY: {
        const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        // Late answers to conversions given up on come to windows since gone.
        if (notify->requestor != requestor_ || requestor_ == XCB_NONE) break;
        notification_ = Notification{notify->selection, notify->target, notify->property};
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (change->window == window_ || change->window == requestor_) {
          if (change->atom == XCB_ATOM_WM_NAME) property_time_ = change->time;
          // Only new values count. Our own reading deletes the property and raises a notification
          // too, which would otherwise pass for another piece.
          if (change->window == requestor_ && change->atom == transfer_ &&
              change->state == XCB_PROPERTY_NEW_VALUE)
            ++transfer_changes_;
          break;
        }
        // On a foreign window a deletion means the requestor has taken the last piece. Our own
        // writes there are reported as new values and must not trigger the next one.
        if (change->state != XCB_PROPERTY_DELETE) break;
        const auto out = std::find_if(outgoing_.begin(), outgoing_.end(), [&](const Outgoing& o) {
          return o.data != nullptr && o.requestor == change->window && o.property == change->atom;
        });
        if (out != outgoing_.end()) SendNextPiece(*out);
        break;
      }
      case XCB_SELECTION_REQUEST:
        Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        break;
      case XCB_SELECTION_CLEAR: {
        const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
        // Another owner has taken over. Transfers already under way go on, since their entries in
        // outgoing_ share ownership of the data.
        std::erase_if(offered_, [&](const Offered& o) { return o.selection == clear->selection; });
        break;
      }
      default:
        break;
    }
    std::free(event);
  }
  // Finished transfers, and those whose requestor stopped taking pieces.
  const qint64 now = clock_.elapsed();
  // The idle time counts from the last piece, not from the start, so a slow but steady requestor
  // keeps its transfer. Removal waits until the event loop above is done, as SendNextPiece works
  // on a reference into outgoing_.
  DropOutgoing([&](const Outgoing& o) {
    return o.data == nullptr || now - o.last_step_ms > kOutgoingIdleMs;
  });
  xcb_flush(connection_);
}

// `window` must be window_ or requestor_, the two whose WM_NAME changes HandleEvents takes as a
// time. If no notification comes in time the result is XCB_CURRENT_TIME.
xcb_timestamp_t X11SelectionClient::ServerTime(xcb_window_t window, int timeout_ms) {
  // Appending nothing to a property still changes it, and the server stamps
  // the notification with its current time (the ICCCM way to learn it).
  property_time_.reset();
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection_);
  WaitUntil(
      [this] {
        HandleEvents();
        return property_time_.has_value();
      },
      timeout_ms, kPollMs);
  return property_time_.value_or(XCB_CURRENT_TIME);
}

// A fresh window for each conversion keeps late data apart. It is never mapped and serves only to
// hold properties, whose changes the event mask reports.
void X11SelectionClient::NewRequestor() {
  DropRequestor();
  requestor_ = xcb_generate_id(connection_);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, RootWindow(connection_), 0, 0, 1,
                    1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &events);
}

// An owner still sending to a conversion given up on writes to a window that
// is gone, never into the next conversion.
void X11SelectionClient::DropRequestor() {
  if (requestor_ == XCB_NONE || connection_ == nullptr) return;
  xcb_destroy_window(connection_, requestor_);
  xcb_flush(connection_);
  requestor_ = XCB_NONE;
}

// Asks the owner to write the data into transfer_ on a new requestor window, waits for its
// notification and reads the property. The caller has checked the connection and started `timer`,
// so several conversions can draw on one time limit. A nullopt with too_large_ set means the size
// was the reason.
std::optional<PropertyValue> X11SelectionClient::Convert(xcb_atom_t selection, xcb_atom_t target,
                                                         const QElapsedTimer& timer, int timeout_ms,
                                                         std::size_t max_bytes) {
  too_large_ = false;
  NewRequestor();
  // Destroys the requestor window on every way out, including the returns in the middle of a
  // transfer in pieces.
  struct Done {
    X11SelectionClient& client;
    ~Done() { client.DropRequestor(); }
  } done{*this};

  const xcb_timestamp_t time = ServerTime(requestor_, Remaining(timer, timeout_ms));
  notification_.reset();
  transfer_changes_ = 0;
  xcb_convert_selection(connection_, requestor_, selection, target, transfer_, time);
  xcb_flush(connection_);
  // Selection and target are both compared, so a notification for something else does not end the
  // wait.
  const bool answered = WaitUntil(
      [&] {
        HandleEvents();
        return notification_ && notification_->selection == selection &&
               notification_->target == target;
      },
      Remaining(timer, timeout_ms), kPollMs);
  // A property of XCB_NONE is the owner's refusal. requestor_ is empty if the connection was
  // replaced during the wait, and then there is no window to read from.
  if (!answered || notification_->property == XCB_NONE || requestor_ == XCB_NONE)
    return std::nullopt;

  // Reading also deletes the property. For an INCR answer that deletion is the signal for the
  // owner to send its first piece.
  auto value = TakeProperty(connection_, requestor_, transfer_, max_bytes, too_large_);
  if (!value || value->type != incr_) return value;
  // A large transfer comes in pieces, each announced by a new value of the
  // property, and ends with an empty one.  The time limit and the size
  // limit hold for the whole of it.
  PropertyValue whole;
  for (;;) {
    // The announcement itself has already been counted, typically making this 1, so the first
    // piece is the change to 2. A piece that arrives while TakeProperty waits is not missed: it is
    // counted only when HandleEvents runs inside the wait.
    const int seen = transfer_changes_;
    const bool more = WaitUntil(
        [&] {
          HandleEvents();
          return transfer_changes_ > seen;
        },
        Remaining(timer, timeout_ms), kPollMs);
    if (!more || requestor_ == XCB_NONE) return std::nullopt;
    // Each piece may use only what is left: with a limit of 65536 and 40000 bytes received, the
    // next may hold 25536. The subtraction cannot wrap, because an oversized piece is refused
    // before it is added.
    auto piece = TakeProperty(connection_, requestor_, transfer_, max_bytes - whole.bytes.size(),
                              too_large_);
    if (too_large_) return std::nullopt;
    if (!piece) continue;
    if (piece->bytes.empty()) return whole;
    whole.type = piece->type;
    whole.format = piece->format;
    whole.bytes += piece->bytes;
  }
}

std::optional<std::string> X11SelectionClient::Text(xcb_atom_t selection, int timeout_ms) {
  // Besides avoiding a pointless wait, this call checks the connection, which Convert takes for
  // granted.
  if (Owner(selection) == XCB_NONE) return std::nullopt;
  QElapsedTimer timer;
  timer.start();
  if (auto text = Convert(selection, utf8_string_, timer, timeout_ms, kMaxTextBytes))
    return text->bytes;
  // The same text as Latin-1 is no smaller.
  if (too_large_ || timer.elapsed() >= timeout_ms) return std::nullopt;
  if (auto text = Convert(selection, XCB_ATOM_STRING, timer, timeout_ms, kMaxTextBytes))
    return Latin1ToUtf8(text->bytes);
  return std::nullopt;
}

SavedSelection X11SelectionClient::Save(xcb_atom_t selection, int answer_timeout_ms,
                                        int timeout_ms) {
  const xcb_window_t owner = Owner(selection);
  if (owner == XCB_NONE) return {};
  // Our own selection is copied straight from memory, with no conversions and no time limit.
  if (owner == window_) {
    for (const Offered& o : offered_)
      if (o.selection == selection) return *o.data;
  }
  QElapsedTimer timer;
  timer.start();
  SavedSelection saved;
  saved.had_owner = true;
  // The list of targets has the shorter limit, so an owner that does not respond costs little.
  // had_owner is already true by then, which sets this result apart from that of a selection
  // nobody owns.
  const auto targets =
      Convert(selection, targets_, timer, std::min(answer_timeout_ms, timeout_ms), kMaxTextBytes);
  if (!targets || targets->format != 32) return saved;
  std::vector<xcb_atom_t> atoms(targets->bytes.size() / 4);
  targets->bytes.copy(reinterpret_cast<char*>(atoms.data()), atoms.size() * 4);
  std::size_t kept = 0;
  for (xcb_atom_t target : atoms) {
    if (std::find(meta_targets_.begin(), meta_targets_.end(), target) != meta_targets_.end())
      continue;
    // An owner may list a target twice; saving it again would use up the size limit for nothing.
    if (std::any_of(saved.targets.begin(), saved.targets.end(),
                    [&](const auto& t) { return t.first == target; }))
      continue;
    if (timer.elapsed() >= timeout_ms) break;
    // A target that does not fit is left out and the loop goes on to smaller ones. With 30 MiB
    // kept, a 5 MiB image is dropped but 1 MiB of text after it still fits.
    if (auto data = Convert(selection, target, timer, timeout_ms, kMaxSavedBytes - kept)) {
      kept += data->bytes.size();
      saved.targets.emplace_back(target, std::move(*data));
    }
  }
  return saved;
}

// Takes the selection from whichever program holds it, not just from us.
void X11SelectionClient::Clear(xcb_atom_t selection) {
  if (!Alive()) return;
  std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
  xcb_set_selection_owner(connection_, XCB_NONE, selection, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

void X11SelectionClient::Offer(xcb_atom_t selection, SavedSelection saved) {
  if (!saved.had_owner) {
    Clear(selection);
    return;
  }
  if (!Alive()) return;
  // The server ignores a claim older than the selection's last change, and the same time is later
  // given out as the answer to TIMESTAMP.
  const xcb_timestamp_t since = ServerTime(window_, 1000);
  std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
  // Stored before the claim is sent, so that the first request for the selection already finds its
  // data.
  offered_.push_back({selection, since, std::make_shared<const SavedSelection>(std::move(saved))});
  xcb_set_selection_owner(connection_, window_, selection, since);
  xcb_flush(connection_);
  // A refused claim raises no error, so asking for the owner is the way to learn the outcome.
  // Without ownership the entry would be kept for nothing.
  if (Owner(selection) != window_)
    std::erase_if(offered_, [&](const Offered& o) { return o.selection == selection; });
}

// Writes the data to the requestor's window and then notifies it. The reply starts with a property
// of XCB_NONE, which means refusal, and a branch that delivers something fills it in; a request we
// cannot serve is thus still answered.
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

  const auto offer = std::find_if(offered_.begin(), offered_.end(), [&](const Offered& o) {
    return o.selection == request.selection;
  });
  if (offer != offered_.end()) {
    const SavedSelection& data = *offer->data;
    if (request.target == targets_) {
      // The list is built anew, with the two targets answered here ahead of the saved ones. Save
      // leaves the owner's own TARGETS and TIMESTAMP out, so they do not appear twice.
      std::vector<xcb_atom_t> atoms = {targets_, timestamp_};
      for (const auto& [target, value] : data.targets) atoms.push_back(target);
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                          atoms.data());
      reply.property = property;
    } else if (request.target == timestamp_) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_INTEGER, 32, 1, &offer->since);
      reply.property = property;
    } else {
      for (std::size_t i = 0; i < data.targets.size(); ++i) {
        const auto& [target, value] = data.targets[i];
        if (target != request.target) continue;
        if (value.bytes.size() <= max_property_bytes_) {
          ChangeProperty(connection_, request.requestor, property, value, 0, value.bytes.size());
        } else {
          // More than one request can carry (a request over the limit ends
          // the connection): announce the size, then send pieces as the
          // requestor deletes each one.
          const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
          // Deletions on another program's window are reported only if we ask for them. This has
          // to come before the announcement, or the first deletion could go unseen and the
          // transfer would stall.
          xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK, &events);
          const auto size =
              static_cast<std::uint32_t>(std::min<std::size_t>(value.bytes.size(), UINT32_MAX));
          xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                              incr_, 32, 1, &size);
          // A repeated request for the same property replaces the older transfer, which would
          // otherwise be found first and receive the deletions meant for this one.
          std::erase_if(outgoing_, [&](const Outgoing& o) {
            return o.requestor == request.requestor && o.property == property;
          });
          outgoing_.push_back({request.requestor, property, offer->data, i, 0, clock_.elapsed()});
        }
        reply.property = property;
        break;
      }
    }
  }
  // The server handles requests in order, so the property is in place when the requestor sees this
  // event.
  xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&reply));
  xcb_flush(connection_);
}

void X11SelectionClient::SendNextPiece(Outgoing& out) {
  const PropertyValue& value = out.data->targets[out.target].second;
  const std::size_t unit = UnitBytes(value);
  const std::size_t most = std::min(kPieceBytes, max_property_bytes_);
  // Pieces are cut to whole units, and at least one unit goes out while data remains. With a limit
  // of 262116 bytes, 600000 bytes leave as 262116, 262116, 75768 and finally 0.
  const std::size_t piece =
      std::min(value.bytes.size() - out.sent, std::max(unit, most / unit * unit));
  // The last, empty piece says the transfer is complete.
  ChangeProperty(connection_, out.requestor, out.property, value, out.sent, piece);
  out.sent += piece;
  out.last_step_ms = clock_.elapsed();
  if (piece == 0) out.data = nullptr;  // finished: dropped after this round of events
}

void X11SelectionClient::DropOutgoing(const std::function<bool(const Outgoing&)>& which) {
  // The windows are noted before the entries that name them are erased.
  std::vector<xcb_window_t> requestors;
  for (const Outgoing& o : outgoing_)
    if (which(o)) requestors.push_back(o.requestor);
  std::erase_if(outgoing_, which);
  if (connection_ == nullptr) return;
  for (xcb_window_t requestor : requestors) {
    // One window can take several transfers at once; its events are still needed while any of them
    // remains.
    if (std::any_of(outgoing_.begin(), outgoing_.end(),
                    [&](const Outgoing& o) { return o.requestor == requestor; }))
      continue;
    // No longer interested in the requestor's properties.
    const std::uint32_t events = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
  }
}

}  // namespace velnor
