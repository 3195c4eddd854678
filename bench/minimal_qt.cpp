// The yardstick for start-up: a bare Qt 6 Widgets program doing what ハルモア
// does at start — one message box, then one window with a few inputs and a
// default button — and nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("バージョン情報"),
                             QStringLiteral("最小の Qt プログラム"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("最小の Qt プログラム"));
    auto* central = new QWidget(&window);
    auto* grid = new QGridLayout(central);
    auto* result = new QLabel(QStringLiteral("0"), central);
    QList<QLineEdit*> inputs;
    for (int i = 0; i < 9; ++i) {
        auto* input = new QLineEdit(central);
        grid->addWidget(input, i / 3, i % 3);
        inputs.append(input);
    }
    auto* calculate = new QPushButton(QStringLiteral("計算(&S)"), central);
    auto* quit = new QPushButton(QStringLiteral("終了(&X)"), central);
    grid->addWidget(calculate, 3, 0);
    grid->addWidget(quit, 3, 1);
    grid->addWidget(result, 3, 2);
    const auto sum = [=] {
        double total = 0;
        for (const QLineEdit* input : inputs) total += input->text().toDouble();
        result->setText(QString::number(total));
    };
    QObject::connect(calculate, &QPushButton::clicked, sum);
    for (QLineEdit* input : inputs) QObject::connect(input, &QLineEdit::returnPressed, sum);
    QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);
    window.setCentralWidget(central);
    window.show();
    return app.exec();
}
