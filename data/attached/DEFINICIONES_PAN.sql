-- Captions of the attached documents' screens, in Spanish (DES_CAS) and Basque (DES_EUS).
CREATE TABLE DEFINICIONES_PAN (
    PANTALLA TEXT(30) NOT NULL,
    CONTROL TEXT(30) NOT NULL,
    INDICE INTEGER NOT NULL,
    DES_CAS TEXT(120),
    DES_EUS TEXT(120),
    TIPOCONTROL TEXT(20) NOT NULL,
    PRIMARY KEY (PANTALLA, CONTROL, INDICE)
);
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'F_LISTA', -1, 'Documentos guardados', 'Gordetako agiriak', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 0, '&Imprimir listado', '&Zerrenda inprimatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 2, '&Modificar', '&Aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 3, '&Salir', '&Irten', 'BOTON');
