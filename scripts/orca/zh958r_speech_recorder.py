"""A speech server for Orca that speaks nothing and writes every utterance to a file.

Orca loads it by name from its settings (speechServerFactory); the file is given in
ZH958R_SPEECH_LOG. Used by scripts/orca-check.sh to hear what Orca says of the calculator.
"""
import os

from orca import speechserver


def _log(kind, text):
    with open(os.environ["ZH958R_SPEECH_LOG"], "a", encoding="utf-8") as f:
        f.write(f"{kind}\t{text}\n")


class SpeechServer(speechserver.SpeechServer):
    _instance = None

    @staticmethod
    def getFactoryName():
        return "recorder"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["recorder", "recorder"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _log("speak", text)

    def speakCharacter(self, character, acss=None):
        _log("char", character)

    def speakKeyEvent(self, event, acss=None):
        _log("key", getattr(event, "event_string", event))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            _log("sayall", context.utterance)

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
