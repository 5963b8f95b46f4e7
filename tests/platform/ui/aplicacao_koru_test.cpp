// The program's application object: an error that a handler lets out reaches the log and the
// user, and the program goes on. Run in a program of its own (koru-teste-guarda), as only one
// application object may exist.
#include <QProcess>

#include <gtest/gtest.h>

TEST(AplicacaoKoru, ErroQueChegaAoLacoEDitoEOProgramaSegue)
{
    QProcess programa;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("pt"));
    programa.setProcessEnvironment(env);
    programa.start(QStringLiteral(KORU_GUARDA_PROGRAMA), {});
    ASSERT_TRUE(programa.waitForFinished(30000));
    const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
    const QString erros = QString::fromUtf8(programa.readAllStandardError());
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << erros.toStdString();
    EXPECT_EQ(programa.exitCode(), 0) << saida.toStdString();

    const QString inicio = QStringLiteral("relato: A operação foi interrompida por um erro inesperado: ");
    QStringList relatos;
    for (const QString& l : saida.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("relato: ")))
            relatos << l;
    relatos.sort();
    QStringList esperados;
    for (const char* d : {"'abc' is not a valid floating point value", "dentro do laço", "erro desconhecido", "falha de teste"})
        esperados << inicio + QString::fromUtf8(d);
    EXPECT_EQ(relatos, esperados);
    EXPECT_TRUE(saida.contains(QStringLiteral("laço aninhado seguiu\n")));
    EXPECT_TRUE(saida.endsWith(QLatin1String("continua\n")));
    // Each one in the log.
    EXPECT_EQ(erros.count(QStringLiteral("Unhandled exception in an event of type ")), 4) << erros.toStdString();
    for (const char* d : {"'abc' is not a valid floating point value", "dentro do laço", "erro desconhecido", "falha de teste"})
        EXPECT_TRUE(erros.contains(QString::fromUtf8(d))) << d;
}
