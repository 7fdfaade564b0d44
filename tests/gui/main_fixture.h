#pragma once

#include "mainwindow/main_form.h"
#include "mainwindow/main_window_views.h"
#include "widgets/message_box.h"

#include "tests/unit/platform/temp_folder.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A main window over a program folder of its own (QUORVEL_PROGRAM_DIR) with its own key file and
// registry (QUORVEL_CONFIG_DIR); message boxes are recorded instead of shown and answered "Yes".
class MainWindowFixture : public ::testing::Test {
  protected:
    TempFolder program;
    TempFolder config;
    QStringList messages;
    std::unique_ptr<TfrmMain> form;

    void SetUp() override {
        savedFolder = QDir::currentPath();
        setenv("QUORVEL_PROGRAM_DIR", program.path().c_str(), 1);
        setenv("QUORVEL_CONFIG_DIR", config.path().c_str(), 1);
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            messages << message.text;
            return true;
        });
    }

    void TearDown() override {
        form.reset();
        widgets::msgbox::SetHandlerForTests({});
        QDir::setCurrent(savedFolder);
        unsetenv("QUORVEL_PROGRAM_DIR");
        unsetenv("QUORVEL_CONFIG_DIR");
    }

    void Start() { form = std::make_unique<TfrmMain>(); }

    // Closes the window as the user would and destroys it, as the program's end does.
    void CloseAndEnd() {
        form->close();
        form.reset();
    }

    std::filesystem::path Etc(const std::string& name) const { return program.path() / "etc" / name; }

    void WriteEtc(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(program.path() / "etc");
        WriteAll(Etc(name), bytes);
    }

    template <typename T> T* Find(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

  private:
    QString savedFolder;
};
