#pragma once
// Analytics backend that appends each record as a JSON line to events.jsonl in the data
// folder (nothing on disk without a folder).
#include <filesystem>

#include "services/analytics_backend.h"
#include "services/append_file.h"

namespace sp {

class LocalAnalyticsBackend : public AnalyticsBackend {
  public:
    explicit LocalAnalyticsBackend(const std::filesystem::path& data_dir);

    void initialise() override {}
    void send(const AnalyticsEvent& event) override;

    const AppendFile& file() const { return file_; }

  private:
    AppendFile file_;
};

}  // namespace sp
