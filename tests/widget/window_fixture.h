// The window on the offscreen platform with fake dialogs, clipboard and launcher, over a
// temporary application folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

#include "sending_fakes.h"
#include "window/frm_skeda.h"
#include "workspace_fixture.h"

namespace skeda {

class WindowTest : public testing::Test {
 protected:
  WindowTest() { EXPECT_TRUE(folder_.isValid()); }

  // Puts a definition file into the application folder before the window starts.
  void AddFile(const std::string& name, const std::string& bytes) {
    std::ofstream(JoinPath(Folder(), name), std::ios::binary) << bytes;
  }
  std::string Folder() const { return folder_.path().toStdString(); }

  // Starts the window and makes it the active one.
  FrmSkeda& Start() {
    window_ = std::make_unique<FrmSkeda>(FrmSkedaServices{
        files_, Folder(), clipboard_, launcher_, activator_, keys_, sleeper_, &messages_, &input_});
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }
  const FrmSkedaControls& c() const { return window_->controls(); }
  QString Editor(int index) const { return c().txt_skeda[index]->toPlainText(); }

  QTemporaryDir folder_;
  RealFileSystem files_;
  FakeClipboard clipboard_;
  FakeLauncher launcher_;
  FakeMessageBox messages_;
  FakeInputBox input_;
  FakeActivator activator_;
  FakeKeys keys_;
  NoSleep sleeper_;
  std::unique_ptr<FrmSkeda> window_;
};

}  // namespace skeda
