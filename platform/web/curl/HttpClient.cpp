/*
 * Other threads hand work to one worker through a queue and a set of cancelled ids, both guarded
 * by the same mutex. A pass of the worker's loop drops cancelled work, answers local addresses at
 * once, starts curl transfers for the rest, drives them, delivers those that ended and then sleeps
 * in curl's poll. While the worker runs, other threads touch the curl multi handle only to wake
 * that poll, so the running transfers need no lock. The handle has to exist before the thread
 * starts and must outlive it.
 */
#include "platform/web/curl/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <utility>

namespace eng::http {
namespace {

constexpr long kMaxRedirects = 5;
// Upper bound of one sleep in the worker's loop; a wakeup or socket activity ends it sooner.
constexpr int kIdlePollMs = 1000;

// curl's global setup has to come before other curl calls, and call_once keeps two clients built
// on different threads from running it twice.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string tooLargeText(std::size_t maxBytes) {
  return "response body larger than " + std::to_string(maxBytes) + " bytes";
}

// One running transfer; the curl handle's buffers point into it, so it never moves.
struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  std::size_t maxBytes = 0;
  bool overflowed = false;
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  HttpClient::Callback done;

  // curl wants a handle removed from its multi handle before cleanup, so whoever destroys an added
  // transfer removes it first.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t appendBody(char* data, size_t, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  // The cap is inclusive: with maxBytes 100 and 90 bytes held, a chunk of 10 is kept and a chunk
  // of 11 aborts. The flag tells finishTransfer why, since curl itself only reports a write error.
  if (transfer->body.size() + count > transfer->maxBytes) {
    transfer->overflowed = true;
    return 0;  // a short count makes curl abort the transfer
  }
  transfer->body.append(data, count);
  return count;
}

long asMillis(std::chrono::milliseconds value) {
  return static_cast<long>(value.count());
}

std::unique_ptr<Transfer> startTransfer(CURLM* multi, HttpClient::RequestId id,
                                        const std::string& url, const HttpLimits& limits,
                                        HttpClient::Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->maxBytes = limits.maxBodyBytes;
  transfer->done = std::move(done);
  CURL* easy = curl_easy_init();
  // A null easy handle is how run learns that the start failed; done stays in the transfer so the
  // failure can still be delivered.
  if (!easy) return transfer;
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Only the network schemes go through curl; a redirect cannot point at a local file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Keeps curl from using signals for its timeouts, as signals do not suit a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, asMillis(limits.connectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, asMillis(limits.totalTimeout));
  // Refuses a body whose announced length is above the cap; appendBody catches answers that
  // announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "arbook");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Lets run find the Transfer again from the bare handle in a completion message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (!limits.caCertificatesPem.empty()) {
    // CURL_BLOB_COPY makes curl keep its own copy, so the limits may go away before the transfer
    // ends.
    curl_blob blob{const_cast<char*>(limits.caCertificatesPem.data()),
                   limits.caCertificatesPem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    transfer->easy = nullptr;
  }
  return transfer;
}

HttpResult finishTransfer(Transfer& transfer, CURLcode code) {
  HttpResult result;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
  // Tested before the general failure, so that both ways of passing the cap give the same text.
  // The partial body is left out of the result.
  if (transfer.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = tooLargeText(transfer.maxBytes);
    return result;
  }
  if (code != CURLE_OK) {
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    return result;
  }
  // A 404 page arrives here with CURLE_OK: the result gets the error "HTTP 404" and still carries
  // the page as its body.
  if (result.status >= 400) result.error = "HTTP " + std::to_string(result.status);
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace

HttpClient::HttpClient(LocalFiles localFiles, HttpLimits defaults)
    : localFiles_(std::move(localFiles)), defaults_(std::move(defaults)) {
  initCurlOnce();
  // Created before the thread, because run reads multi_ as soon as it starts.
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Cuts the poll short so that the worker sees stopping_ now. The join must come before the
  // cleanup, as run still removes its handles from the multi handle on the way out.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::RequestId HttpClient::get(std::string url, Callback done) {
  return get(std::move(url), defaults_, std::move(done));
}

HttpClient::RequestId HttpClient::get(std::string url, const HttpLimits& limits, Callback done) {
  RequestId id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    queued_.push_back(Job{id, std::move(url), limits, std::move(done)});
  }
  // A wakeup sent while the worker is not polling makes its next poll return at once, so a job
  // queued at that moment does not wait out the sleep.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return id;
}

void HttpClient::cancel(RequestId id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.insert(id);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<RequestId, std::unique_ptr<Transfer>> active;

  auto deliver = [this](RequestId id, Callback& done, HttpResult result) {
    {
      // The lock ends before done is called, so a callback may itself call get or cancel without
      // deadlock.
      std::lock_guard lock(mutex_);
      if (cancelled_.contains(id)) return;
    }
    if (done) done(std::move(result));
  };
  auto drop = [&](RequestId id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    if (it->second->easy) curl_multi_remove_handle(multi, it->second->easy);
    active.erase(it);
  };

  while (true) {
    std::deque<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // Taking the whole queue out lets files be read and transfers be started without holding up
      // callers of get.
      jobs.swap(queued_);
      for (RequestId id : cancelled_) drop(id);
      // A request cancelled before it started is still among the jobs, where drop cannot find it.
      std::erase_if(jobs, [this](const Job& job) { return cancelled_.contains(job.id); });
      cancelled_.clear();
    }

    for (Job& job : jobs) {
      if (LocalFiles::isLocal(job.url)) {
        deliver(job.id, job.done, localFiles_.read(job.url, job.limits.maxBodyBytes));
        continue;
      }
      auto transfer = startTransfer(multi, job.id, job.url, job.limits, std::move(job.done));
      if (!transfer->easy) {
        deliver(job.id, transfer->done, HttpResult{0, "cannot start a request", {}});
        continue;
      }
      active.emplace(job.id, std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      HttpResult result = finishTransfer(*transfer, message->data.result);
      // Callback and id are taken out first because drop destroys the transfer; curl's message is
      // not valid after the removal either.
      Callback done = std::move(transfer->done);
      RequestId id = transfer->id;
      drop(id);
      deliver(id, done, std::move(result));
    }

    curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
  }

  // Handles leave the multi handle before the map destroys them; their callbacks are not called.
  for (auto& [id, transfer] : active) {
    if (transfer->easy) curl_multi_remove_handle(multi, transfer->easy);
  }
}

}  // namespace eng::http
