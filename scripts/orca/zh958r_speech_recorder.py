"""A speech server for Orca that speaks nothing and writes every utterance to a file.

Orca loads it by name from its settings (speechServerFactory); the file is given in
ZH958R_SPEECH_LOG. Used by scripts/orca-check.sh and tests/a11y/orca_test.py to hear what Orca
says of the calculator.

Orca 43 (Debian 12) calls the server's methods by their camel-case names (getSpeechServer,
speakCharacter, ...), Orca 48 (Debian 13) by snake-case ones (get_speech_server,
speak_character, ...): the server answers to both. A server that lacks the names its Orca calls
is dropped by Orca without a word, and Orca then speaks nowhere.
"""
import os

from orca import speechserver


def _log(kind, text):
    with open(os.environ["ZH958R_SPEECH_LOG"], "a", encoding="utf-8") as f:
        f.write(f"{kind}\t{text}\n")


def _key_name(event):
    for name in ("get_key_name", "getKeyName"):
        if callable(getattr(event, name, None)):
            return getattr(event, name)()
    return getattr(event, "event_string", event)


class SpeechServer(speechserver.SpeechServer):
    _instance = None

    @staticmethod
    def get_factory_name():
        return "recorder"

    @staticmethod
    def get_speech_server(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def get_speech_servers():
        return [SpeechServer.get_speech_server()]

    @staticmethod
    def shutdown_active_servers():
        pass

    def get_info(self):
        return ["recorder", "recorder"]

    def get_voice_families(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _log("speak", text)

    def speak_character(self, character, acss=None):
        _log("char", character)

    def speak_key_event(self, event, acss=None):
        _log("key", _key_name(event))

    def say_all(self, utterance_iterator, progress_callback):
        for context, _acss in utterance_iterator:
            _log("sayall", context.utterance)

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass

    # The names Orca 43 calls.
    getFactoryName = get_factory_name
    getSpeechServer = get_speech_server
    getSpeechServers = get_speech_servers
    shutdownActiveServers = shutdown_active_servers
    getInfo = get_info
    getVoiceFamilies = get_voice_families
    speakCharacter = speak_character
    speakKeyEvent = speak_key_event
    sayAll = say_all
