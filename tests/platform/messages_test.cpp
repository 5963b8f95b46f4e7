#include "platform/Messages.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace koru;

// Without an installed service nothing blocks: questions get the answer that changes nothing.
TEST(Messages, DefaultServiceChangesNothing)
{
    installMessageService(nullptr);
    My_Message(QStringLiteral("Configuração Salva"));
    EXPECT_EQ(messages().question(QStringLiteral("Arquivo já existe. Reescrever?")), Resposta::Nao);
    EXPECT_EQ(messages().question(QStringLiteral("Salvar?"), true), Resposta::Cancelar);
    EXPECT_FALSE(messages().input(QStringLiteral("Nome"), QStringLiteral("Nome:"), QStringLiteral("x")).has_value());
}

TEST(Messages, ScriptedServiceAnswersInOrderAndRecordsEverything)
{
    ScriptedMessages script;
    script.answer(Resposta::Sim);
    script.answer(Resposta::Cancelar);
    script.answer(Resposta::Cancelar);  // on a Yes/No box: No
    script.answerInput(QStringLiteral("Bomba 2"));
    script.answerInput(std::nullopt);

    My_Message(QStringLiteral("Defina um Diretório de Dados"));
    struct Q { bool withCancel; QString caption; Resposta expected; };
    const Q questions[] = {
        {false, QString(), Resposta::Sim},
        {true, QStringLiteral("Salvar"), Resposta::Cancelar},
        {false, QString(), Resposta::Nao},
        {true, QString(), Resposta::Cancelar},  // nothing queued
        {false, QString(), Resposta::Nao},      // nothing queued
    };
    for (const Q& q : questions)
        EXPECT_EQ(messages().question(QStringLiteral("Pergunta"), q.withCancel, q.caption), q.expected);
    messages().notice(QStringLiteral("Concluído"));
    EXPECT_EQ(messages().input(QStringLiteral("Canal"), QStringLiteral("Nome do canal"), QString()), QStringLiteral("Bomba 2"));
    EXPECT_FALSE(messages().input(QStringLiteral("Canal"), QStringLiteral("Nome do canal"), QString()).has_value());
    EXPECT_FALSE(messages().input(QStringLiteral("Canal"), QStringLiteral("outra"), QString()).has_value());

    EXPECT_EQ(script.unanswered(), 3);
    EXPECT_EQ(script.pendingAnswers(), 0);
    ASSERT_EQ(script.shown().size(), 10);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(script.shown()[2].caption, QStringLiteral("Salvar"));
    EXPECT_EQ(script.shown()[6].caption, QStringLiteral("Informação"));
    EXPECT_EQ(script.texts(ScriptedMessages::Kind::Warning), QStringList{QStringLiteral("Defina um Diretório de Dados")});
    EXPECT_EQ(script.last(), QStringLiteral("outra"));
}
