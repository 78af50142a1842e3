// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <memory>
#include <string>

class QSocketNotifier;

namespace wexo {

class TFileChangeNotice;

// The event loop's side of a file's change notices: Changed() comes whenever the file
// at the path may have changed (written and closed, replaced, created, removed), through
// a socket notifier on the notices' descriptor; no timer polls.
class TFileChangeNotifier : public QObject {
    Q_OBJECT
public:
    // Raises EFOpenError "ファイル %s は開けません" when the file's folder cannot be watched.
    explicit TFileChangeNotifier(const std::string& path, QObject* parent = nullptr);
    ~TFileChangeNotifier() override;

signals:
    void Changed();

private:
    void TakeNotices();

    std::unique_ptr<TFileChangeNotice> notice_;
    QSocketNotifier* notifier_;
};

} // namespace wexo
