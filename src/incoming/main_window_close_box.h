#pragma once
// Until the main incoming window has its exit command, its close box ends the run: the data
// files are closed and the window is left, so that the sign-in closes and the program ends.

#include <QObject>

class TForm1;

class MainWindowCloseBox : public QObject {
public:
    // Shows the close box on the window and watches it; owned by the caller.
    explicit MainWindowCloseBox(TForm1& form1);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form1_;
};
